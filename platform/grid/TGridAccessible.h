#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <QPointer>
#include <map>
#include <utility>

class TGridModel;

// A grid as a screen reader sees it: a table whose children are its cells, row by row. The
// table's rows and columns are the value cells; the fixed label cells are their headers. The
// name is the grid's accessible name, or the text of the label it is the buddy of. It reads the
// grid's model, and answers nothing once the model is gone: the grid destroys its model first.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TGridAccessible(QWidget* grid, TGridModel* model);
    ~TGridAccessible() override;
    // For QAccessible::installFactory: a string grid and the model that is its child.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    bool isValid() const override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    // The current cell is the one selected cell; whole rows and columns are never selected.
    int selectedCellCount() const override { return isValid() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Counts changed: the cells' places among the children moved.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

    // The interface of any cell, fixed ones included; null outside the grid.
    QAccessibleInterface* Cell(QPoint cell) const;

private:
    // The texts of the fixed cells from `from` on, `count` steps of `step`, as one label.
    QString Label(QPoint from, QPoint step, int count) const;
    void ForgetCells();

    QPointer<TGridModel> model_;
    // Cell interfaces belong to Qt's registry once made; these are their ids.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};
