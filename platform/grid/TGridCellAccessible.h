#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTextInterface>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class TGridModel;

// One cell of a grid for a screen reader. A fixed cell is a row or column header whose name is
// its label. A value cell is a table cell whose name is its text; a reader can make it current
// (the focus action), open its editor (the press action, as F2), and type into it through the
// editable text, which goes in one keystroke a character through the grid's key-press event,
// as typing does. It reads and changes the grid's model alone, and the grid through the model:
// the grid is the model's parent and destroys it first, so once the model is gone every answer
// is empty and every request ignored.
class TGridCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleActionInterface {
public:
    TGridCellAccessible(TGridModel* model, QPoint cell);

    QPoint Position() const { return cell_; }
    // A cell's index among the grid's accessible children, which go row by row.
    static int ChildIndex(const TGridModel& model, QPoint cell);
    // Where the cell is on the screen; empty while it is scrolled out of view.
    static QRect ScreenRect(const TGridModel& model, QPoint cell);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return Headers(true); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return Headers(false); }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The text is read whole; the editor, not the cell, has a selection and a caret.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    static QAbstractScrollArea* Grid(const TGridModel& model);
    // The model while the cell is valid, else null.
    TGridModel* Model() const;
    bool IsValueCell() const;
    bool IsEditable() const;
    // The headers of the cell: the fixed cells of its column or of its row.
    QList<QAccessibleInterface*> Headers(bool ofColumn) const;

    QPointer<TGridModel> model_;
    QPoint cell_;
};
