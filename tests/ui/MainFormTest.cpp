/*
 * Checks the main window through its fixture as a user and a screen reader meet it: initial labels
 * and geometry, focus order, key filtering in both tables, calculations and their errors, the
 * chart's painting, context menu and clipboard copy. Most tests call Calculate, Type, RightClick
 * or CopyThroughTheMenu and then compare the cells, the series, the pixels on screen or the
 * clipboard against fixed values. MessageBoxRecorder collects the error boxes, so a test can check
 * each box's text, title and icon, or that no box appeared. Hooks replaced for a test, such as the
 * clipboard's open function, are put back before the assertions that follow.
 */
#include "MainWindowFixture.h"
#include "platform/application/TApplication.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TPointSeries.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TStaticText.h"
#include "platform/grid/TInplaceEdit.h"
#include "platform/grid/TStringGrid.h"
#include "platform/system/TClipboard.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MainCode.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QBuffer>
#include <QClipboard>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Each table's accessible name must equal its caption's text, and among its Label relations one
// must point at that caption.
TEST_F(MainWindow, CaptionsNameTheirTablesForScreenReaders) {
    const std::pair<TStringGrid*, TStaticText*> tables[] = {{form->StringGrid1, form->StaticText1},
                                                            {form->StringGrid2, form->StaticText2}};
    for (const auto& [grid, caption] : tables) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->text(QAccessible::Name), caption->text());
        bool labelled = false;
        for (const auto& [other, relation] : table->relations(QAccessible::Label)) {
            labelled = labelled || (relation & QAccessible::Label && other->object() == caption);
        }
        EXPECT_TRUE(labelled) << caption->text().toStdString();
    }
}

TEST_F(MainWindow, CaptionFaceIsArialOrItsMetricTwinWithATrueItalic) {
    // Arial where the system has it, else Liberation Sans, which has a drawn italic: a
    // fallback face slanted by the renderer shows gaps inside words.
    const QFontInfo shown(form->StaticText1->font());
    EXPECT_TRUE(shown.family() == QLatin1String("Arial") ||
                shown.family() == QLatin1String("Liberation Sans"))
        << shown.family().toStdString();
    EXPECT_EQ(shown.style(), QFont::StyleItalic);
}

TEST_F(MainWindow, StartsWithItsLabelsEmptyCellsAndEmptyChart) {
    const char* labels1[] = {"omega^1",  "omega^2",  "omega^3", "iomega^1",
                             "iomega^2", "iomega^3", "iomega^4"};
    EXPECT_EQ(form->StringGrid1->Cell(0, 0), QStringLiteral("Имя"));
    EXPECT_EQ(form->StringGrid1->Cell(1, 0), QStringLiteral("Значение"));
    // Rows 1 to 7 carry the seven coefficient names; every value cell starts empty.
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(form->StringGrid1->Cell(0, r), QString::fromUtf8(labels1[r - 1]));
        EXPECT_EQ(form->StringGrid1->Cell(1, r), QString());
    }
    EXPECT_EQ(form->StringGrid2->Cell(0, 0), QStringLiteral("Имя"));
    EXPECT_EQ(form->StringGrid2->Cell(1, 0), QStringLiteral("Значение"));
    EXPECT_EQ(form->StringGrid2->Cell(0, 1), QStringLiteral("Шаг"));
    EXPECT_EQ(form->StringGrid2->Cell(0, 2), QStringLiteral("OmegaMax"));
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QString());
    EXPECT_EQ(form->StringGrid2->Cell(1, 2), QString());

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Переходная характеристика"));
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("Введите коэффициенты при omega :"));
    EXPECT_EQ(form->StaticText2->text(), QStringLiteral("Введите параметры расчета:"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Выполнить расчет"));
    EXPECT_EQ(form->N1->text(), QStringLiteral("Скопировать в буфер обмена"));
    EXPECT_EQ(form->PopupMenu->actions().size(), 6);
    EXPECT_EQ(form->Chart->TitleText(), QStringList{QStringLiteral("D разбиение")});
    ASSERT_EQ(form->Chart->SeriesCount(), 1);
    EXPECT_EQ(&form->Chart->Series(0), form->Series1);
    EXPECT_EQ(form->Series1->Count(), 0u);
    EXPECT_TRUE(form->StaticText1->font().italic());
    EXPECT_FALSE(form->StaticText2->font().italic());
}

TEST_F(MainWindow, LaysOutTheStoredGeometryScaledAndKeepsItWhenEnlarged) {
    // Stored at 120 pixels per inch, shown at 96: four fifths.
    EXPECT_EQ(form->OuterBounds(), QRect(105, 99, 706, 392));
    EXPECT_EQ(form->Chart->geometry(), QRect(6, 6, 487, 340));
    EXPECT_EQ(form->StringGrid1->geometry(), QRect(499, 26, 186, 96));
    EXPECT_EQ(form->StringGrid2->geometry(), QRect(499, 147, 186, 96));
    EXPECT_EQ(form->Button1->geometry(), QRect(550, 326, 129, 20));
    EXPECT_EQ(form->StaticText1->pos(), QPoint(499, 6));
    EXPECT_EQ(form->StaticText2->pos(), QPoint(499, 128));
    // Where the stored place sticks out of the screen, the window moves in at its size.
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    EXPECT_EQ(form->frameGeometry().size(), QSize(706, 392));

    const QRect button = form->Button1->geometry();
    // Enlarging the window must not move or stretch the button: the layout keeps the stored
    // places.
    form->resize(form->size() + QSize(300, 200));
    QTest::qWait(0);
    EXPECT_EQ(form->Button1->geometry(), button);
}

TEST_F(MainWindow, FocusStartsOnTheFirstTableAndTabSkipsChartAndCaptions) {
    ASSERT_EQ(form->focusWidget(), form->StringGrid1);
    EXPECT_EQ(form->StringGrid1->Col(), 1);
    EXPECT_EQ(form->StringGrid1->Row(), 1);
    QTest::keyClick(form->StringGrid1, Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->StringGrid2);
    QTest::keyClick(form->StringGrid2, Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->Button1);
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->StringGrid1);
    QTest::keyClick(form->StringGrid1, Qt::Key_Backtab);
    EXPECT_EQ(form->focusWidget(), form->Button1);

    // Clicking the chart must not take the focus, since the chart is outside the tab order.
    QTest::mouseClick(form->Chart, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(form->focusWidget(), form->Button1);
}

TEST_F(MainWindow, ButtonFillsDefaultsAndDrawsTheCurveEveryTimeAfresh) {
    MessageBoxRecorder recorder;
    Calculate();
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(form->StringGrid1->Cell(1, r), QStringLiteral("0"));
    }
    // Defaults as written back: step "0,01" and OmegaMax "6", giving 1200 points from -6 while
    // below 6.
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QStringLiteral("0,01"));
    EXPECT_EQ(form->StringGrid2->Cell(1, 2), QStringLiteral("6"));
    EXPECT_EQ(form->Series1->Count(), 1200u);

    // A second run gives 1200 again, so the series is replaced, not appended to.
    Calculate();
    EXPECT_EQ(form->Series1->Count(), 1200u);

    // Typed through the filter: the point becomes a comma. A ten times larger step gives a
    // tenth of the points and one more: the single-precision steps fall short of 6.
    Type(form->StringGrid2, 1, QStringLiteral("0.1"));
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QStringLiteral("0,1"));
    Calculate();
    // Step 0.1 gives 120 ideal steps; the single-precision sums stay below 6 once more, hence 121.
    EXPECT_EQ(form->Series1->Count(), 121u);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(MainWindow, InvalidCellIsReportedAndThePreviousPointsStay) {
    MessageBoxRecorder recorder;
    Calculate();
    ASSERT_EQ(form->Series1->Count(), 1200u);

    // The filter lets commas through anywhere; the calculation refuses the text.
    Type(form->StringGrid1, 3, QStringLiteral("1,2,3"));
    EXPECT_EQ(form->StringGrid1->Cell(1, 3), QStringLiteral("1,2,3"));
    Calculate();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The refused cell text is quoted whole in the message, and the box carries the application's
    // title.
    EXPECT_EQ(recorder.boxes[0].text,
              QStringLiteral("'1,2,3' is not a valid floating point value."));
    EXPECT_EQ(recorder.boxes[0].title, TApplication::Instance()->Title());
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Critical);
    // The failed run keeps the series from the run before it.
    EXPECT_EQ(form->Series1->Count(), 1200u);

    // The window goes on working: a second failure gets its own box.
    Calculate();
    EXPECT_EQ(recorder.boxes.size(), 2u);
}

TEST_F(MainWindow, FiltersKeysPerTable) {
    struct Case {
        // A member pointer, so one case list can name either table and the loop picks it from the
        // form.
        TStringGrid* TMainForm::*grid;
        const char* keys;
        const char* text;
    };
    // Both tables turn a point into a comma and drop letters; only the coefficients keep a minus,
    // in any place, while the parameters also drop spaces, plus signs and Cyrillic, e.g. "1 +Ж2"
    // becomes "12".
    const Case cases[] = {
        {&TMainForm::StringGrid1, "12.5", "12,5"}, {&TMainForm::StringGrid2, "12.5", "12,5"},
        {&TMainForm::StringGrid1, "-3", "-3"},     {&TMainForm::StringGrid2, "-3", "3"},
        {&TMainForm::StringGrid1, "1e5", "15"},    {&TMainForm::StringGrid1, "5-", "5-"},
        {&TMainForm::StringGrid2, "1 +Ж2", "12"},
    };
    for (const Case& c : cases) {
        TStringGrid* grid = form.get()->*c.grid;
        // Each case starts from an empty cell, so typed text is never added to an earlier case's
        // text.
        grid->SetCell(1, 1, QString());
        Type(grid, 1, QString::fromUtf8(c.keys));
        EXPECT_EQ(grid->Cell(1, 1), QString::fromUtf8(c.text)) << c.keys;
    }
}

TEST_F(MainWindow, TypedValuesReachTheCalculation) {
    // A typed point arrives as the comma; the parameters give four points.
    Type(form->StringGrid2, 1, QStringLiteral("0.5"));
    Type(form->StringGrid2, 2, QStringLiteral("1"));
    Type(form->StringGrid1, 1, QStringLiteral("-2.5"));
    Calculate();
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QStringLiteral("0,5"));
    EXPECT_EQ(form->StringGrid1->Cell(1, 1), QStringLiteral("-2,5"));
    // Step 0,5 from -1 while below 1 samples -1, -0,5, 0 and 0,5: four points.
    EXPECT_EQ(form->Series1->Count(), 4u);

    // Backspace on a closed editor empties the cell; the next run writes the default back.
    form->StringGrid2->setFocus();
    form->StringGrid2->SetCurrentCell(1, 1);
    // The key goes to whichever widget holds the focus, the grid itself while no editor is open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QString());
    // Tab moves off the cell, so its emptied value is committed before the calculation reads it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Calculate();
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QStringLiteral("0,01"));
    // From -1 by 0,01 while below 1: 200 steps and the drift of single precision one more.
    EXPECT_EQ(form->Series1->Count(), 201u);
}

TEST_F(MainWindow, ChartShowsTheCurveInGreenWhereThePointsMap) {
    Calculate();
    QTest::qWait(0);
    const QImage shown = form->Chart->grab().toImage();
    const TChart::TLayout layout = form->Chart->Layout();
    const qreal ratio = shown.devicePixelRatio();
    // XValue and YValue read by index, so the series is ordered first.
    form->Series1->Order(); // for the readers by index
    int green = 0;
    // Every 97th point, indices 0 to 1164 for 1200 points: 13 samples, which is (1200 + 96) / 97.
    for (std::size_t i = 0; i < form->Series1->Count(); i += 97) {
        // Layout maps to logical pixels; multiplying by the image's device pixel ratio gives the
        // grabbed image's pixel.
        const QPoint pixel(int(layout.horizontal.ToPixel(form->Series1->XValue(i)) * ratio),
                           int(layout.vertical.ToPixel(form->Series1->YValue(i)) * ratio));
        if (shown.pixelColor(pixel) == QColor(0, 128, 0)) {
            ++green;
        }
    }
    EXPECT_EQ(green, int((form->Series1->Count() + 96) / 97));
    // The corner is the chart's white.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white));
}

namespace {

// The chart as the window last painted it on the screen: what its paints left there, not a
// fresh paint the way QWidget::grab makes one.
QImage ChartOnScreen(TChart* chart) {
    QWidget* window = chart->window();
    // Grabs the whole window from the screen, so only what the chart's last paints left there
    // counts.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = shown.devicePixelRatio();
    // Scales the chart's place in the window to device pixels before cutting it out of the screen
    // grab.
    const QRect area(chart->mapTo(window, QPoint(0, 0)) * ratio, chart->size() * ratio);
    // Converted to RGB32 so every pixel is opaque and exact qRgb comparisons can match.
    return shown.copy(area).convertToFormat(QImage::Format_RGB32);
}

int GreenPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == qRgb(0, 128, 0);
        }
    }
    return count;
}

} // namespace

TEST_F(MainWindow, ChartRepaintsAfterACalculationAlsoOneThatFailsAfterEmptyingTheSeries) {
    MessageBoxRecorder recorder;
    // The pause gives the window time to paint before the screen is read.
    QTest::qWait(20);
    EXPECT_EQ(GreenPixels(ChartOnScreen(form->Chart)), 0);

    Calculate();
    QTest::qWait(20);
    // More than 500 green pixels shows the curve reached the screen, not just the series.
    EXPECT_GT(GreenPixels(ChartOnScreen(form->Chart)), 500);

    // A first sample that overflows: the series is emptied, then the failure shows.
    Type(form->StringGrid2, 1, QStringLiteral("10000000000"));
    Type(form->StringGrid2, 2, QStringLiteral("20000000000"));
    Calculate();
    QTest::qWait(20);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The series was emptied before the overflow was reported, and the chart must repaint with no
    // green left.
    EXPECT_EQ(form->Series1->Count(), 0u);
    EXPECT_EQ(GreenPixels(ChartOnScreen(form->Chart)), 0);
}

TEST_F(MainWindow, ChartTellsAScreenReaderWhatACalculationShows) {
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->Chart);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->text(QAccessible::Name).toStdString(), "D разбиение");
    Calculate();
    // The description names the point count and the X and Y ranges with decimal commas and U+2212
    // minus signs.
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              "Точечный график «D разбиение»: 1200 точек; X от 0 до 7,515; "
              "Y от \u221211,63 до 17,48.");
}

TEST_F(MainWindow, RightClickOnTheChartOpensItsMenuAtThePointer) {
    for (const QPoint click : {QPoint(10, 10), QPoint(240, 170), QPoint(300, 250)}) {
        QRect menuGeometry;
        QList<QAction*> actions;
        RightClick(form->Chart, click, [&](QWidget* popup) {
            ASSERT_EQ(popup, form->PopupMenu);
            menuGeometry = popup->geometry();
            actions = form->PopupMenu->actions();
            // Escape closes the menu, so the next click starts with no popup open.
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        // The menu's top-left corner must sit exactly at the pointer in global coordinates.
        EXPECT_EQ(menuGeometry.topLeft(), form->Chart->mapToGlobal(click));
        ASSERT_EQ(actions.size(), 6);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("Скопировать в буфер обмена"));
    }
    // Moving the window moves the menu with it.
    form->move(form->pos() + QPoint(37, 23));
    QTest::qWait(0);
    QRect menuGeometry;
    RightClick(form->Chart, QPoint(20, 20), [&](QWidget* popup) {
        ASSERT_NE(popup, nullptr);
        menuGeometry = popup->geometry();
    });
    EXPECT_EQ(menuGeometry.topLeft(), form->Chart->mapToGlobal(QPoint(20, 20)));
}

TEST_F(MainWindow, NoOtherControlAndNoKeyOpensTheChartMenu) {
    bool opened = false;
    QObject::connect(form->PopupMenu, &QMenu::aboutToShow, [&] { opened = true; });
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->StringGrid1->viewport(), form->StringGrid2->viewport(), form->Button1,
             form->StaticText1, form->StaticText2, form.get()}) {
        // Right-clicks on every other control, the tables' viewports included, and on the form
        // itself.
        RightClick(control, QPoint(5, 5), [](QWidget*) {});
    }
    form->StringGrid1->setFocus();
    // The context menu key and Shift+F10, sent to the focused window, must not open the chart menu
    // either.
    QTest::keyClick(form->windowHandle(), Qt::Key_Menu);
    QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::qWait(50);
    // Closes any popup that did open, so it cannot swallow input in later tests.
    if (QApplication::activePopupWidget() != nullptr) {
        QApplication::activePopupWidget()->close();
    }
    EXPECT_FALSE(opened);
}

TEST_F(MainWindow, CopyPutsTheChartOnTheClipboardAtItsDevicePixelSize) {
    MessageBoxRecorder recorder;
    Calculate();
    // Clipboard text placed beforehand must be replaced: afterwards the clipboard holds an image
    // and no text.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    CopyThroughTheMenu();
    EXPECT_TRUE(recorder.boxes.empty());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText());
    ASSERT_TRUE(data->hasImage());
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    const qreal ratio = form->Chart->devicePixelRatioF();
    // The copy is the chart's size times its device pixel ratio, so it matches the screen's
    // pixels.
    EXPECT_EQ(copied.size(), form->Chart->size() * ratio);
    // The same picture as on the screen: white corner, green where the curve is.
    const QImage shown = form->Chart->grab().toImage();
    EXPECT_EQ(copied.pixelColor(1, 1), QColor(Qt::white));
    const TChart::TLayout layout = form->Chart->Layout();
    form->Series1->Order();
    const QPoint point(int(layout.horizontal.ToPixel(form->Series1->XValue(600)) * ratio),
                       int(layout.vertical.ToPixel(form->Series1->YValue(600)) * ratio));
    // The 600th ordered point must be green in the copy and the same colour as in the screen grab.
    EXPECT_EQ(copied.pixelColor(point), QColor(0, 128, 0));
    EXPECT_EQ(copied.pixelColor(point), shown.pixelColor(point));
    // Nothing in the window changed.
    EXPECT_EQ(form->Series1->Count(), 1200u);
}

TEST_F(MainWindow, CopyDeclaresItsResolutionInThePng) {
    Calculate();
    CopyThroughTheMenu();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // What another program gets for image/png: the bytes themselves where the clipboard
    // holds them, else the image as the platform encodes it on request.
    QByteArray png = data->data(QStringLiteral("image/png"));
    if (png.isEmpty()) {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(qvariant_cast<QImage>(data->imageData()).save(&buffer, "PNG"));
    }
    // The pHYs chunk: pixels per metre across and down, and the unit (1: the metre).
    const qsizetype at = png.indexOf("pHYs");
    ASSERT_GE(at, 0);
    // Reads four bytes as a big-endian unsigned number, the byte order PNG uses.
    const auto u32 = [&](qsizetype i) {
        return quint32(quint8(png[i])) << 24 | quint32(quint8(png[i + 1])) << 16 |
               quint32(quint8(png[i + 2])) << 8 | quint32(quint8(png[i + 3]));
    };
    const double dpi = 96 * form->Chart->devicePixelRatioF();
    // Pixels per metre times 0.0254 gives dots per inch: at ratio 1, 3780 per metre is 96.01 dpi,
    // within 0.05 of 96.
    EXPECT_NEAR(u32(at + 4) * 0.0254, dpi, 0.05);
    EXPECT_NEAR(u32(at + 8) * 0.0254, dpi, 0.05);
    // The unit byte follows the two four-byte sizes; 1 means the metre.
    EXPECT_EQ(png[at + 12], 1);
}

TEST_F(MainWindow, CopyWhileTheClipboardIsHeldShowsTheFailureAndChangesNothing) {
    MessageBoxRecorder recorder;
    QGuiApplication::clipboard()->setText(QStringLiteral("held by another program"));
    // The clipboard's open function is made to fail; the earlier one is restored before any
    // assertion runs.
    const auto previous = TClipboard::SetOpenFunction([] { return false; });
    CopyThroughTheMenu();
    TClipboard::SetOpenFunction(previous);

    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot open clipboard."));
    // The failed copy leaves the earlier text in place and puts no image on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held by another program"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

// The window's handlers leave the tables nothing to act on for the control keys and for the
// characters that no number holds, while Shift+Insert still pastes whatever the clipboard has.
TEST_F(MainWindow, ControlKeysDoNothingInTheTablesAndShiftInsertPastesUnfiltered) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Key f2{Qt::Key_F2, Qt::NoModifier, ""}, end{Qt::Key_End, Qt::NoModifier, ""},
        one{Qt::Key_1, Qt::NoModifier, "1"}, enter{Qt::Key_Return, Qt::NoModifier, "\r"},
        escape{Qt::Key_Escape, Qt::NoModifier, "\x1b"}, space{Qt::Key_Space, Qt::NoModifier, " "},
        cyrillic{Qt::Key(0x0416), Qt::NoModifier, "ж"}, minus{Qt::Key_Minus, Qt::NoModifier, "-"},
        ctrlC{Qt::Key_C, Qt::ControlModifier, "c"}, ctrlV{Qt::Key_V, Qt::ControlModifier, "v"},
        ctrlX{Qt::Key_X, Qt::ControlModifier, "x"}, ctrlZ{Qt::Key_Z, Qt::ControlModifier, "z"},
        shiftInsert{Qt::Key_Insert, Qt::ShiftModifier, ""};
    // Closed: no editor; AllSelected: editor open with "7" all selected; Open: editor open with a
    // different selection.
    enum class Editor { Closed, AllSelected, Open };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        const char* after;
        Editor editor;
    };
    // Every case starts with "7" in the step cell and "a.b -1" on the clipboard.
    const Case cases[] = {
        {"Enter does not open the editor", {enter}, "7", Editor::Closed},
        {"nor close it", {f2, enter}, "7", Editor::AllSelected},
        {"Escape keeps the text", {f2, end, one, escape}, "71", Editor::Open},
        {"Ctrl+Z does not undo", {f2, end, one, ctrlZ}, "71", Editor::Open},
        {"Ctrl+V does not paste", {f2, ctrlV}, "7", Editor::AllSelected},
        {"Ctrl+X does not cut", {f2, ctrlX}, "7", Editor::AllSelected},
        {"Ctrl+C does not copy", {f2, ctrlC}, "7", Editor::AllSelected},
        {"a space only opens the editor", {space}, "7", Editor::AllSelected},
        {"so does a Cyrillic letter", {cyrillic}, "7", Editor::AllSelected},
        {"and a minus in the parameters", {minus}, "7", Editor::AllSelected},
        {"Shift+Insert pastes unfiltered", {f2, shiftInsert}, "a.b -1", Editor::Open},
    };
    TStringGrid* grid = form->StringGrid2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setFocus();
        // Closes any editor a previous case left open before the cell is reset.
        grid->SetEditorMode(false);
        grid->SetCell(1, 1, QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("a.b -1"));
        for (const Key& key : c.keys) {
            // Each key goes to the focused widget, which is the in-place editor once a key has
            // opened it.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key.key,
                                QString::fromUtf8(key.text), key.modifiers);
        }
        EXPECT_EQ(grid->Cell(1, 1), QString::fromUtf8(c.after));
        EXPECT_EQ(grid->EditorMode(), c.editor != Editor::Closed);
        if (c.editor == Editor::AllSelected) {
            EXPECT_EQ(grid->InplaceEditor()->selectedText(), QStringLiteral("7"));
        }
        // No key in any case may change the clipboard, Ctrl+X and Ctrl+C included.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a.b -1"));
    }
}

// Megabytes pasted into a cell reach the calculation whole, and its failure is reported.
TEST_F(MainWindow, APastedLongTextReachesTheCalculationWhole) {
    MessageBoxRecorder recorder;
    QString text;
    // Repeats the seven-character piece until the text reaches 2,000,000 characters: 285,715
    // pieces, 2,000,005 characters.
    while (text.size() < 2'000'000) {
        text += QStringLiteral("a.b -1 ");
    }
    QApplication::clipboard()->setText(text);
    TStringGrid* grid = form->StringGrid1;
    grid->setFocus();
    grid->SetCurrentCell(1, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // Shift+Insert pastes into the open editor without the filter, so letters, points and spaces
    // all stay.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    // Tab commits the pasted text into the cell before its length is checked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(1, 3).size(), text.size());
    Calculate();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // Only the message's start and end are compared, since the whole text sits between the quotes.
    EXPECT_TRUE(recorder.boxes[0].text.startsWith(QLatin1Char('\'') + text.left(20)));
    EXPECT_TRUE(
        recorder.boxes[0].text.endsWith(QLatin1String("' is not a valid floating point value.")));
}

// A screen reader reads the tables as tables with their labels, and what it types into a
// value cell passes the same filter as the keyboard.
TEST_F(MainWindow, ScreenReadersReadTheTablesAndTypeThroughTheFilters) {
    QAccessibleInterface* coefficients = QAccessible::queryAccessibleInterface(form->StringGrid1);
    ASSERT_NE(coefficients, nullptr);
    QAccessibleTableInterface* table = coefficients->tableInterface();
    ASSERT_NE(table, nullptr);
    // Seven rows and one column: the name column and header row are reported as headers, not
    // cells.
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->rowDescription(6), QStringLiteral("iomega^4"));
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("Значение"));

    QAccessibleInterface* parameters = QAccessible::queryAccessibleInterface(form->StringGrid2);
    // Cell (0, 0) of the parameters table is the step's value cell, with "Шаг" as its row header.
    QAccessibleInterface* step = parameters->tableInterface()->cellAt(0, 0);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->tableCellInterface()->rowHeaderCells().at(0)->text(QAccessible::Name),
              QStringLiteral("Шаг"));
    ASSERT_NE(step->editableTextInterface(), nullptr);
    // Text inserted through the accessible interface passes the parameters' filter: the minus and
    // the "e" are dropped and the point becomes a comma.
    step->editableTextInterface()->replaceText(0, 0, QStringLiteral("-0.5e"));
    EXPECT_EQ(form->StringGrid2->Cell(1, 1), QStringLiteral("0,5"));
    EXPECT_EQ(step->text(QAccessible::Name), QStringLiteral("0,5"));
}
