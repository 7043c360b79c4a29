/*
 * Checks that TGridModel, a Qt item model over a grid of texts, tells its readers of each change
 * exactly once and never of a non-change. Count changes reset the model. A text change emits
 * dataChanged. Moving the current cell emits CurrentCellChanged with the old and new cell. Size
 * and scroll changes emit GeometryChanged. Cells are addressed as points of column and row. Qt's
 * QAbstractItemModelTester watches every notification, and ModelWarnings collects what it reports,
 * so any inconsistency fails the test.
 */
#include "platform/grid/TGridModel.h"
#include "rtl/Exceptions.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Qt's own model checker reports a broken notification as a warning; any warning fails.
class ModelWarnings {
public:
    // Keeps the previous handler so the destructor can restore it.
    ModelWarnings() { previous_ = qInstallMessageHandler(&Record); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    // Static, because the handler is a plain function pointer that cannot carry an object.
    static inline QStringList Seen;

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug output is ignored; warnings and worse are recorded.
        if (type != QtDebugMsg) {
            Seen.append(message);
        }
    }
    QtMessageHandler previous_;
};

TEST(GridModel, ReadersHearOfEveryChangeAndOnlyOfChanges) {
    // Cleared first because the static list outlives each test.
    ModelWarnings::Seen.clear();
    // Constructed before the tester so that warnings from the tester's first checks are caught.
    const ModelWarnings warnings;
    TGridModel model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy texts(&model, &TGridModel::dataChanged);
    QSignalSpy resets(&model, &TGridModel::modelReset);
    QSignalSpy moves(&model, &TGridModel::CurrentCellChanged);
    QSignalSpy geometry(&model, &TGridModel::GeometryChanged);

    model.SetCount(Qt::Horizontal, 2);
    model.SetCount(Qt::Vertical, 3);
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.CellCount(), QSize(2, 3));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);

    model.SetText({1, 2}, QStringLiteral("0,5"));
    model.SetText({1, 2}, QStringLiteral("0,5")); // the same again: no news
    ASSERT_EQ(texts.size(), 1);
    // The point (1, 2) is column 1, row 2, so the index is row 2, column 1.
    EXPECT_EQ(texts[0][0].toModelIndex(), model.index(2, 1));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole), QStringLiteral("0,5"));
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Имя"), Qt::EditRole));
    EXPECT_EQ(model.Text({0, 0}), QStringLiteral("Имя"));
    // Column 2 is out of range with only two columns.
    EXPECT_THROW(model.SetText({2, 0}, QStringLiteral("x")), Exception);

    model.SetCurrentCell({1, 2});
    model.SetCurrentCell({1, 2});
    ASSERT_EQ(moves.size(), 1);
    // The current cell starts at (1, 1), the first value cell after the label row and column.
    EXPECT_EQ(moves[0][0].toPoint(), QPoint(1, 1));
    EXPECT_EQ(moves[0][1].toPoint(), QPoint(1, 2));
    EXPECT_THROW(model.SetCurrentCell({0, 1}), Exception); // a label
    // Row 3 is past the three rows.
    EXPECT_THROW(model.SetCurrentCell({1, 3}), Exception);
    EXPECT_EQ(model.CurrentCell(), QPoint(1, 2));

    // Fewer rows keep the texts that remain and the current cell among the values.
    model.SetCount(Qt::Vertical, 2);
    // The current cell drops to the last remaining row.
    EXPECT_EQ(model.CurrentCell(), QPoint(1, 1));
    EXPECT_EQ(model.Text({0, 0}), QStringLiteral("Имя"));
    model.SetCount(Qt::Vertical, 3);
    // A row that is removed and added back returns empty.
    EXPECT_EQ(model.Text({1, 2}), QString());
    EXPECT_THROW(model.SetCount(Qt::Vertical, 0), Exception);
    // The failed call left the count at three.
    EXPECT_EQ(model.CellCount(), QSize(2, 3));

    model.SetSize(Qt::Vertical, 2, 23);
    model.SetScroll(0, 1);
    model.SetScroll(0, 1);
    // Two signals: one for the size and one for the first scroll; repeating the same scroll emits
    // nothing.
    EXPECT_EQ(geometry.size(), 2);
    EXPECT_TRUE(ModelWarnings::Seen.isEmpty()) << ModelWarnings::Seen.join('\n').toStdString();
}

} // namespace
