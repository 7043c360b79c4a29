#include "platform/grid/TInplaceEdit.h"

#include "platform/grid/TGridModel.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <limits>

TInplaceEdit::TInplaceEdit(QWidget* parent, TGridModel& model) : QLineEdit(parent), model_(model) {
    setFrame(false);
    setTextMargins(1, 0, 1, 0);
    // A cell takes any text, a paste of megabytes too; the line edit's default stops at 32767.
    setMaxLength(std::numeric_limits<int>::max());
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QLineEdit::textChanged, this, &TInplaceEdit::StoreText);
    connect(this, &QLineEdit::textChanged, this, &TInplaceEdit::UpdateCaretBlinking);
    connect(&model_, &TGridModel::dataChanged, this, &TInplaceEdit::CellsChanged);
    hide();
}

TInplaceEdit::~TInplaceEdit() {
    if (steadyCaret_) {
        QGuiApplication::styleHints()->setCursorFlashTime(savedFlashTime_);
    }
}

void TInplaceEdit::Edit(QPoint cell) {
    cell_ = cell;
    setText(model_.Text(cell));
    selectAll();
    // A screen reader names the editor by its row's label.
    setAccessibleName(model_.FixedCount().width() > 0 ? model_.Text({0, cell.y()}) : QString());
}

void TInplaceEdit::Finish() {
    cell_.reset();
}

void TInplaceEdit::StoreText() {
    if (!cell_) {
        return;
    }
    // The model shares the text; the line edit copies it at its next change, which costs little
    // beside laying the text out again.
    const QScopedValueRollback storing(storing_, true);
    model_.SetText(*cell_, text());
}

void TInplaceEdit::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (!cell_ || storing_ || cell_->x() < topLeft.column() || cell_->x() > bottomRight.column() ||
        cell_->y() < topLeft.row() || cell_->y() > bottomRight.row()) {
        return;
    }
    // The program wrote into the cell: the editor shows it, and would otherwise store its own
    // text back over it.
    setText(model_.Text(*cell_));
}

void TInplaceEdit::UpdateCaretBlinking() {
    // The flash time is the application's; only a focused editor ever shows a caret, so while
    // this one has a long text no other caret blinks anyway.
    const bool steady = hasFocus() && isVisible() && text().size() > kSteadyCaretLength;
    if (steady == steadyCaret_) {
        return;
    }
    QStyleHints* hints = QGuiApplication::styleHints();
    if (steady) {
        savedFlashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else {
        hints->setCursorFlashTime(savedFlashTime_);
    }
    steadyCaret_ = steady;
}

void TInplaceEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    UpdateCaretBlinking();
}

void TInplaceEdit::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    UpdateCaretBlinking();
}

void TInplaceEdit::ApplyChar(char key, char typedKey, const QString& typedText) {
    switch (static_cast<unsigned char>(key)) {
    case 8:
        backspace();
        return;
    case 3:
        copy();
        return;
    case 22:
        paste();
        return;
    case 24:
        cut();
        return;
    case 26:
        undo();
        return;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(key);
    if (byte < 32 || byte == 127) {
        return; // Escape and the other control characters do nothing here.
    }
    insert(key == typedKey ? typedText : TextOfAnsiChar(key));
}

bool TInplaceEdit::event(QEvent* event) {
    // Tab leaves the grid rather than the editor alone: the grid closes the editor, storing its
    // text, and passes the focus on from itself.
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const bool plain =
            !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)) {
            const bool forward = keyEvent->key() == Qt::Key_Tab &&
                                 !keyEvent->modifiers().testFlag(Qt::ShiftModifier);
            emit TabPressed(forward);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    const QList<TTypedChar> chars = TypedChars(*event);
    if (!chars.isEmpty()) {
        event->accept();
        for (const TTypedChar& typed : chars) {
            emit CharTyped(typed);
        }
        return;
    }
    if (const std::optional<TGridMove> move = NavigationMove(*event, true)) {
        emit MoveKeyPressed(*move);
        return;
    }
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
        paste();
        return;
    }
    if (event->key() == Qt::Key_Insert && modifiers == Qt::ControlModifier) {
        copy();
        return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier) {
        cut();
        return;
    }
    // The line edit's own keys, with the text stripped: whatever it would insert has to come
    // through the key-press event above.
    QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                   event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&bare);
    event->setAccepted(bare.isAccepted());
}

void TInplaceEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    for (const TTypedChar& typed : TypedChars(committed)) {
        emit CharTyped(typed);
    }
    // The composition that follows the committed text, if any, is shown as usual.
    if (isVisible()) {
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&rest);
    }
    event->accept();
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    UpdateCaretBlinking();
    emit FocusLost(event->reason());
}

void TInplaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu would name Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A, but every Ctrl+letter
    // typed here goes through the grid's key-press event, where a window may swallow it: the
    // items keep their work and lose the hint.
    for (QAction* action : menu->actions()) {
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
