#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <map>
#include <utility>

class TAccessibleGridHost;

// A grid as a screen reader sees it: a table whose children are its cells, row by row. The
// table's rows and columns are the value cells; the fixed label cells are their headers. The
// name is the grid's accessible name, or the text of the label it is the buddy of.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TGridAccessible(QWidget* grid, TAccessibleGridHost& host);
    ~TGridAccessible() override;

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The interface of any cell, fixed ones included; null outside the grid.
    QAccessibleInterface* Cell(QPoint cell) const;

private:
    // The texts of the fixed cells from `from` on, `count` steps of `step`, as one label.
    QString Label(QPoint from, QPoint step, int count) const;
    void ForgetCells();

    TAccessibleGridHost& host_;
    // Cell interfaces belong to Qt's registry once made; these are their ids.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};
