#include "platform/grid/TStringGrid.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "platform/grid/GridNavigation.h"
#include "platform/grid/TGridAccessible.h"
#include "platform/grid/TGridPainter.h"
#include "platform/grid/TGridSettingValue.h"
#include "platform/grid/TInplaceEdit.h"
#include "platform/grid/TTypedChar.h"
#include "rtl/Exceptions.h"

#include <QAccessibleEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <string>

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    SetScrollBars(scrollBars_);
    editor_ = new TInplaceEdit(viewport(), *this);
    static const bool readable = [] {
        QAccessible::installFactory(&TStringGrid::AccessibleFactory);
        return true;
    }();
    (void)readable;
}

TStringGrid::~TStringGrid() {
    // The editor goes first, while the grid it reports to is still whole.
    editorMode_ = false;
    delete editor_;
}

// ---- cells

QString TStringGrid::Cell(int col, int row) const {
    const QString& stored = cells_.At(col, row);
    // The open editor holds the current cell's text until it closes: storing it at every
    // change would copy the whole text at every keystroke once the store shares it.
    if (editorMode_ && col == col_ && row == row_) {
        return editor_->text();
    }
    return stored;
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    cells_.Set(col, row, text);
    // The open editor shows the cell, and would store its own text back over this one.
    if (editorMode_ && col == col_ && row == row_ && editor_->text() != text) {
        editor_->setText(text);
    }
    viewport()->update(CellRect(col, row));
    NotifyReaders(QAccessible::NameChanged, {col, row});
}

void TStringGrid::ResizeCells() {
    cells_.Resize(cols_.Count(), rows_.Count());
    CountsChanged();
}

void TStringGrid::CountsChanged() {
    col_ = std::clamp(col_, FixedCols(), ColCount() - 1);
    row_ = std::clamp(row_, FixedRows(), RowCount() - 1);
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

// ---- layout settings

void TStringGrid::Relayout() {
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::SetColCount(int count) {
    HideEditor();
    cols_.SetCount(count);
    ResizeCells();
    Relayout();
}

void TStringGrid::SetRowCount(int count) {
    HideEditor();
    rows_.SetCount(count);
    ResizeCells();
    Relayout();
}

void TStringGrid::SetFixedCols(int count) {
    HideEditor();
    cols_.SetFixedCount(count);
    CountsChanged();
    Relayout();
}

void TStringGrid::SetFixedRows(int count) {
    HideEditor();
    rows_.SetFixedCount(count);
    CountsChanged();
    Relayout();
}

void TStringGrid::SetDefaultColWidth(int width) {
    cols_.SetDefaultSize(width);
    Relayout();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    rows_.SetDefaultSize(height);
    Relayout();
}

void TStringGrid::SetColWidth(int col, int width) {
    cols_.SetSize(col, width);
    Relayout();
}

void TStringGrid::SetRowHeight(int row, int height) {
    rows_.SetSize(row, height);
    Relayout();
}

void TStringGrid::SetColWidths(const std::vector<int>& widths) {
    for (std::size_t col = 0; col < widths.size(); ++col) {
        SetColWidth(static_cast<int>(col), widths[col]);
    }
}

void TStringGrid::SetRowHeights(const std::vector<int>& heights) {
    for (std::size_t row = 0; row < heights.size(); ++row) {
        SetRowHeight(static_cast<int>(row), heights[row]);
    }
}

void TStringGrid::SetGridLineWidth(int width) {
    cols_.SetLineWidth(width);
    rows_.SetLineWidth(width);
    Relayout();
}

void TStringGrid::SetOptions(TGridOptions options) {
    options_ = options;
    if (!options_.testFlag(goEditing)) {
        HideEditor();
    }
    viewport()->update();
}

void TStringGrid::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---- geometry

QRect TStringGrid::CellRect(int col, int row) const {
    if (!cols_.InView(col, viewport()->width()) || !rows_.InView(row, viewport()->height())) {
        return {};
    }
    return {cols_.Edge(col), rows_.Edge(row), cols_.Size(col), rows_.Size(row)};
}

void TStringGrid::UpdateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, rows_.MaxFirst(viewport()->height()) - rows_.FixedCount());
    vertical->setPageStep(std::max(1, rows_.FullyVisibleCount(viewport()->height())));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, cols_.MaxFirst(viewport()->width()) - cols_.FixedCount());
    horizontal->setPageStep(std::max(1, cols_.FullyVisibleCount(viewport()->width())));
    PlaceEditor();
}

void TStringGrid::ScrollInView(int col, int row) {
    if (row >= rows_.FixedCount()) {
        verticalScrollBar()->setValue(rows_.FirstShowing(row, viewport()->height()) -
                                      rows_.FixedCount());
    }
    if (col >= cols_.FixedCount()) {
        horizontalScrollBar()->setValue(cols_.FirstShowing(col, viewport()->width()) -
                                        cols_.FixedCount());
    }
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TStringGrid::scrollContentsBy(int dx, int dy) {
    (void)dx;
    (void)dy;
    // Every change of a scroll bar's value ends here, the range's own clamping included.
    cols_.SetScroll(horizontalScrollBar()->value());
    rows_.SetScroll(verticalScrollBar()->value());
    PlaceEditor();
    viewport()->update();
}

QSize TStringGrid::sizeHint() const {
    return {2 * frameWidth() + cols_.TotalExtent(), 2 * frameWidth() + rows_.TotalExtent()};
}

// ---- painting

void TStringGrid::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(viewport());
    const bool focused = hasFocus() || (editorMode_ && editor_->hasFocus());
    TGridPainter(cols_, rows_, cells_, options_)
        .Paint(painter, viewport()->size(), palette(), {col_, row_, editorMode_, focused});
}

// ---- the editor

bool TStringGrid::CanEdit() const {
    return options_.testFlag(goEditing) && col_ >= FixedCols() && row_ >= FixedRows();
}

void TStringGrid::SetEditorMode(bool open) {
    if (open) {
        ShowEditor();
    } else {
        HideEditor();
    }
}

void TStringGrid::ShowEditor() {
    if (editorMode_ || !CanEdit()) {
        return;
    }
    editorMode_ = true;
    // Nobody should type into a cell out of sight.
    ScrollInView(col_, row_);
    editor_->setText(cells_.At(col_, row_));
    editor_->selectAll();
    // A screen reader names the editor by its row's label.
    editor_->setAccessibleName(FixedCols() > 0 ? cells_.At(0, row_) : QString());
    PlaceEditor();
    editor_->show();
    if (hasFocus()) {
        editor_->setFocus(Qt::OtherFocusReason);
    }
    viewport()->update();
}

void TStringGrid::HideEditor() {
    if (!editorMode_) {
        return;
    }
    const bool changed = cells_.At(col_, row_) != editor_->text();
    cells_.Set(col_, row_, editor_->text());
    editorMode_ = false;
    // Hiding the focused editor would pass the focus on to the next control.
    if (editor_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    editor_->hide();
    viewport()->update();
    if (changed) {
        NotifyReaders(QAccessible::NameChanged, CurrentCell());
    }
}

void TStringGrid::PlaceEditor() {
    if (editor_ == nullptr) {
        return;
    }
    const QRect rect = CellRect(col_, row_);
    // A current cell scrolled out of view keeps its editor open, out of sight.
    editor_->setGeometry(rect.isNull() ? QRect(-10000, -10000, 1, 1) : rect);
}

void TStringGrid::EditorLostFocus(Qt::FocusReason reason) {
    // The editor's own menu and a switch to another window leave it open; a click on the grid
    // itself hands the focus straight back (focusInEvent).
    if (!editorMode_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        QApplication::focusWidget() == this) {
        return;
    }
    HideEditor();
}

void TStringGrid::TabOut(bool forward) {
    HideEditor();
    focusNextPrevChild(forward);
}

// ---- input

void TStringGrid::TypeChar(const TTypedChar& typed) {
    char key = typed.Key;
    const auto byte = static_cast<unsigned char>(key);
    // Backspace and the printable characters open the editor first and are then the editor's;
    // the other control characters stay the grid's.
    if (!editorMode_ && (byte == 8 || byte >= 32)) {
        ShowEditor();
    }
    if (onKeyPress_) {
        onKeyPress_(this, key);
    }
    if (key == 0) {
        return;
    }
    if (!editorMode_) {
        if (key == '\r') {
            ShowEditor();
        }
        return;
    }
    if (key == '\r') {
        HideEditor();
        return;
    }
    ScrollInView(col_, row_);
    editor_->ApplyChar(key, typed.Key, typed.Text);
}

void TStringGrid::MoveTo(int col, int row) {
    col = std::clamp(col, FixedCols(), ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    if (col != col_ || row != row_) {
        HideEditor();
        viewport()->update(CellRect(col_, row_));
        col_ = col;
        row_ = row;
        NotifyReaders(QAccessible::Selection, CurrentCell());
        if (hasFocus()) {
            NotifyReaders(QAccessible::Focus, CurrentCell());
        }
    }
    ScrollInView(col_, row_);
    PlaceEditor();
    viewport()->update();
}

void TStringGrid::SetCurrentCell(int col, int row) {
    cells_.Check(col, row);
    if (col < FixedCols() || row < FixedRows()) {
        throw Exception("Cell (" + std::to_string(col) + ", " + std::to_string(row) +
                        ") is a fixed one");
    }
    MoveTo(col, row);
}

bool TStringGrid::NavigationKey(const QKeyEvent& event) {
    const int page = std::max(1, rows_.FullyVisibleCount(viewport()->height()));
    const std::optional<QPoint> target =
        NavigationTarget(event, CurrentCell(), editorMode_, CellCount(), FixedCount(), page);
    if (!target) {
        return false;
    }
    MoveTo(target->x(), target->y());
    return true;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (NavigationKey(*event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        ShowEditor();
        event->accept();
        return;
    }
    const QList<TTypedChar> chars = TypedChars(*event);
    if (chars.isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    for (const TTypedChar& typed : chars) {
        TypeChar(typed);
    }
}

void TStringGrid::inputMethodEvent(QInputMethodEvent* event) {
    for (const TTypedChar& typed : TypedChars(event->commitString())) {
        TypeChar(typed);
    }
    event->accept();
}

QVariant TStringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return CellRect(col_, row_).translated(viewport()->pos());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int col = cols_.IndexAt(point.x());
    const int row = rows_.IndexAt(point.y());
    // The lines, the space beyond the cells and the fixed cells are no targets.
    if (event->button() != Qt::LeftButton || col < FixedCols() || row < FixedRows()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    if (col != col_ || row != row_ || !CanEdit()) {
        MoveTo(col, row);
        return;
    }
    // A click on the current cell opens its editor with the caret where the click was.
    ShowEditor();
    editor_->setFocus(Qt::MouseFocusReason);
    editor_->setCursorPosition(
        editor_->cursorPositionAt(editor_->mapFrom(viewport(), event->position().toPoint())));
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (editorMode_) {
        editor_->setFocus(Qt::OtherFocusReason);
    } else {
        NotifyReaders(QAccessible::Focus, CurrentCell());
    }
    viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (editorMode_ && QApplication::focusWidget() != editor_ && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason) {
        HideEditor();
    }
    viewport()->update();
}

// ---- screen readers

QAccessibleInterface* TStringGrid::AccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("TStringGrid") || !object->isWidgetType()) {
        return nullptr;
    }
    auto* grid = static_cast<TStringGrid*>(object);
    return new TGridAccessible(grid, *grid);
}

void TStringGrid::NotifyReaders(QAccessible::Event type, QPoint cell) {
    QAccessibleEvent event(this, type);
    event.setChild(ChildIndex(CellCount(), cell));
    QAccessible::updateAccessibility(&event);
}

QRect TStringGrid::CellScreenRect(QPoint cell) const {
    const QRect rect = CellRect(cell.x(), cell.y());
    return rect.isNull() ? QRect() : QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

QWidget* TStringGrid::OpenEditor() const {
    return editorMode_ ? editor_ : nullptr;
}

void TStringGrid::FocusCell(QPoint cell) {
    SetCurrentCell(cell.x(), cell.y());
    setFocus(Qt::OtherFocusReason);
}

void TStringGrid::EditCell(QPoint cell) {
    FocusCell(cell);
    ShowEditor();
}

bool TStringGrid::EditRange(QPoint cell, int start, int end, bool& wasOpen) {
    if (!cells_.Contains(cell.x(), cell.y()) || cell.x() < FixedCols() || cell.y() < FixedRows()) {
        return false;
    }
    wasOpen = editorMode_ && cell == CurrentCell();
    MoveTo(cell.x(), cell.y());
    ShowEditor();
    if (!editorMode_) {
        return false;
    }
    const int length = static_cast<int>(editor_->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // An empty range puts the caret at its start.
    editor_->setSelection(start, end - start);
    return true;
}

void TStringGrid::TypeIntoCell(QPoint cell, int start, int end, const QString& text) {
    bool wasOpen = false;
    if (!EditRange(cell, start, end, wasOpen)) {
        return;
    }
    for (const TTypedChar& typed : TypedChars(text)) {
        TypeChar(typed);
    }
    // Typing for a reader leaves the cell as it found it, the new text stored.
    if (!wasOpen) {
        HideEditor();
    }
}

void TStringGrid::DeleteFromCell(QPoint cell, int start, int end) {
    bool wasOpen = false;
    if (!EditRange(cell, start, end, wasOpen)) {
        return;
    }
    if (editor_->hasSelectedText()) {
        editor_->del();
    }
    if (!wasOpen) {
        HideEditor();
    }
}

// ---- stored settings

const TSettingTable& TStringGrid::Settings() const {
    using S = TSettingsOf<TStringGrid>;
    static const TSettingTable settings{
        {"ColCount", S::Set(&TStringGrid::SetColCount, TSettingValue::Int)},
        {"RowCount", S::Set(&TStringGrid::SetRowCount, TSettingValue::Int)},
        {"FixedCols", S::Set(&TStringGrid::SetFixedCols, TSettingValue::Int)},
        {"FixedRows", S::Set(&TStringGrid::SetFixedRows, TSettingValue::Int)},
        {"DefaultColWidth", S::Set(&TStringGrid::SetDefaultColWidth, TGridSettingValue::Size)},
        {"DefaultRowHeight", S::Set(&TStringGrid::SetDefaultRowHeight, TGridSettingValue::Size)},
        {"ColWidths", S::Set(&TStringGrid::SetColWidths, TGridSettingValue::Sizes)},
        {"RowHeights", S::Set(&TStringGrid::SetRowHeights, TGridSettingValue::Sizes)},
        {"GridLineWidth", S::Set(&TStringGrid::SetGridLineWidth, TSettingValue::Int)},
        {"Options", S::Set(&TStringGrid::SetOptions, TGridSettingValue::Options)},
        {"ScrollBars", S::Set(&TStringGrid::SetScrollBars, TGridSettingValue::ScrollBars)},
        {"ShowHint", S::Set(&TStringGrid::SetShowHint, TSettingValue::Bool)},
        {"ParentShowHint", S::Set(&TStringGrid::SetParentShowHint, TSettingValue::Bool)},
        {"OnKeyPress", S::Set(&TStringGrid::SetOnKeyPress, TSettingValue::KeyPressEvent)},
    };
    return settings;
}
