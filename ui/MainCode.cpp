/*
 * Connects the main window to the calculation and to the chart's popup menu. The constructor binds
 * each named control and handler, reads the form description, and then labels the name columns of
 * both tables. The calculate button gives the calculation a TWindowTarget, which reads and writes
 * the tables' cells and fills the series, so the calculation never touches a widget directly. Key
 * presses in both tables go through FilterNumberKey. The popup enables its save items only while
 * the series holds points. Each save handler asks for a path, writes through TOutputFile and
 * commits after the last write.
 */
#include "ui/MainCode.h"

#include "calc/CalculateCommand.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartPicture.h"
#include "platform/chart/TPointSeries.h"
#include "platform/chart/TPointsCsvWriter.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TStaticText.h"
#include "platform/grid/TStringGrid.h"
#include "platform/system/TOutputFile.h"
#include "platform/system/TSaveFileDialog.h"
#include "platform/system/TWaitCursor.h"

#include <QIcon>

TMainForm* MainForm = nullptr;

namespace {

// The calculation sees the window only through the two tables and the series.
class TWindowTarget final : public TCalculateTarget {
public:
    // Holds references, not copies, so the grids and series must outlive the target; Button1Click
    // keeps it on the stack for the length of one call.
    TWindowTarget(TStringGrid& grid1, TStringGrid& grid2, TPointSeries& series)
        : grid1_(grid1), grid2_(grid2), series_(series) {}

    std::string ReadCell(TGridId grid, int col, int row) override {
        return Grid(grid).Cell(col, row).toStdString();
    }
    void WriteCell(TGridId grid, int col, int row, const std::string& text) override {
        Grid(grid).SetCell(col, row, QString::fromStdString(text));
    }
    void EmptySeries() override { series_.Clear(); }
    void AddPoint(const TCurvePoint& point, const std::string& label, TColor colour) override {
        // The calculation's points carry no label: no conversion on the per-point path.
        series_.AddXY(point.X, point.Y, point.Omega,
                      label.empty() ? QString() : QString::fromStdString(label), colour);
    }

private:
    // Any id other than StringGrid1 selects the second table.
    TStringGrid& Grid(TGridId grid) { return grid == TGridId::StringGrid1 ? grid1_ : grid2_; }

    TStringGrid& grid1_;
    TStringGrid& grid2_;
    TPointSeries& series_;
};

// What a decimal number typed with a comma can hold; a point becomes the comma. The key is
// judged as a signed byte, so every character above 127 (Cyrillic letters among them) is
// swallowed.
void FilterNumberKey(char& key, bool minusAllowed) {
    // A typed point is rewritten before the check, so '.' becomes ',' and is kept.
    if (key == '.') {
        key = ',';
    }
    const signed char c = static_cast<signed char>(key);
    // Code 8 is backspace, kept so a typed character can be erased; with minusAllowed false, '-'
    // is swallowed like any letter.
    const bool passes = (c >= '0' && c <= '9') || c == ',' || c == 8 || (minusAllowed && c == '-');
    if (!passes) {
        // Zeroing the key is how a rejected character is swallowed.
        key = 0;
    }
}

// How the picture formats are named in the save dialog.
QString FormatName(TChartPicture::TFormat format) {
    // Svg breaks out to the return after the switch, which also names any value outside the three
    // cases.
    switch (format) {
    case TChartPicture::TFormat::Png:
        return QStringLiteral("Изображение PNG");
    case TChartPicture::TFormat::Pdf:
        return QStringLiteral("Документ PDF");
    case TChartPicture::TFormat::Svg:
        break;
    }
    return QStringLiteral("Рисунок SVG");
}

} // namespace

TMainForm::TMainForm(const TFormLoader& loader) : TForm(loader) {
    Field(QStringLiteral("Chart"), Chart);
    Field(QStringLiteral("StaticText1"), StaticText1);
    Field(QStringLiteral("StringGrid1"), StringGrid1);
    Field(QStringLiteral("StaticText2"), StaticText2);
    Field(QStringLiteral("StringGrid2"), StringGrid2);
    Field(QStringLiteral("Button1"), Button1);
    Field(QStringLiteral("PopupMenu"), PopupMenu);
    Field(QStringLiteral("N1"), N1);
    Field(QStringLiteral("N2"), N2);
    Field(QStringLiteral("N3"), N3);
    Field(QStringLiteral("N4"), N4);
    Field(QStringLiteral("N5"), N5);
    Field(QStringLiteral("N6"), N6);
    Field(QStringLiteral("Series1"), Series1);
    Handler(QStringLiteral("Button1Click"), &TMainForm::Button1Click);
    Handler(QStringLiteral("StringGrid1KeyPress"), &TMainForm::StringGrid1KeyPress);
    Handler(QStringLiteral("StringGrid2KeyPress"), &TMainForm::StringGrid2KeyPress);
    Handler(QStringLiteral("ChartContextPopup"), &TMainForm::ChartContextPopup);
    Handler(QStringLiteral("N1Click"), &TMainForm::N1Click);
    Handler(QStringLiteral("N3Click"), &TMainForm::N3Click);
    Handler(QStringLiteral("N4Click"), &TMainForm::N4Click);
    Handler(QStringLiteral("N6Click"), &TMainForm::N6Click);

    setWindowIcon(QIcon(QStringLiteral(":/icons/dpartition.png")));
    ReadForm(QStringLiteral("TMainForm"));

    // Row 0 holds the headers. Rows 1 to 3 become omega^1 to omega^3, and rows 4 to 7 become
    // iomega^1 to iomega^4; for example, row 5 gets iomega^2 because 5 - 3 = 2.
    StringGrid1->SetCell(0, 0, QStringLiteral("Имя"));
    StringGrid1->SetCell(1, 0, QStringLiteral("Значение"));
    for (int r = 1; r <= 3; ++r) {
        StringGrid1->SetCell(0, r, QStringLiteral("omega^") + QString::number(r));
    }
    for (int r = 4; r <= 7; ++r) {
        StringGrid1->SetCell(0, r, QStringLiteral("iomega^") + QString::number(r - 3));
    }
    StringGrid2->SetCell(0, 0, QStringLiteral("Имя"));
    StringGrid2->SetCell(1, 0, QStringLiteral("Значение"));
    // The second table has only two parameter rows below its header.
    StringGrid2->SetCell(0, 1, QStringLiteral("Шаг"));
    StringGrid2->SetCell(0, 2, QStringLiteral("OmegaMax"));
}

void TMainForm::Button1Click(TObject* Sender) {
    (void)Sender;
    // The target exists only for this call and points at the form's own grids and series.
    TWindowTarget target(*StringGrid1, *StringGrid2, *Series1);
    RunCalculateCommand(target);
}

void TMainForm::StringGrid1KeyPress(TObject* Sender, char& Key) {
    (void)Sender;
    // The coefficient table accepts a minus sign; the parameter table below does not.
    FilterNumberKey(Key, true);
}

void TMainForm::StringGrid2KeyPress(TObject* Sender, char& Key) {
    (void)Sender;
    FilterNumberKey(Key, false);
}

void TMainForm::ChartContextPopup(TObject* Sender, TPoint MousePos, bool& Handled) {
    (void)Sender;
    (void)Handled;
    // Nothing to save before the first calculation, or after one that emptied the series.
    const bool hasPoints = Series1->Count() != 0;
    N3->setEnabled(hasPoints);
    N4->setEnabled(hasPoints);
    // MousePos is in chart coordinates, but the popup is placed in screen coordinates.
    const QPoint screen = Chart->mapToGlobal(QPoint(MousePos.X, MousePos.Y));
    PopupMenu->Popup(screen.x(), screen.y());
}

void TMainForm::N1Click(TObject* Sender) {
    (void)Sender;
    Chart->CopyToClipboardBitmap();
}

void TMainForm::N3Click(TObject* Sender) {
    (void)Sender;
    const auto answer =
        TSaveFileDialog::Ask({this,
                              QStringLiteral("Сохранить точки"),
                              QStringLiteral("D-razbienie.csv"),
                              {{QStringLiteral("Точки CSV"), QStringLiteral("csv")}}});
    if (!answer) {
        return;
    }
    // The wait cursor lasts until the handler returns, so it covers the writing and the commit.
    const TWaitCursor busy;
    TOutputFile file(answer->path);
    // The writer passes its output to the callback in pieces, and the callback appends each piece
    // to the file.
    TPointsCsvWriter::Write(
        *Series1, [&file](const char* data, std::size_t size) { file.Write(data, size); });
    file.Commit();
}

void TMainForm::N4Click(TObject* Sender) {
    (void)Sender;
    // Formats is kept so the type index the dialog returns maps back to a format, because types
    // are pushed in the same order; at() throws on an index outside that range.
    const std::vector<TChartPicture::TFormat> formats = TChartPicture::Formats();
    TSaveFileRequest request{
        this, QStringLiteral("Сохранить изображение"), QStringLiteral("D-razbienie.png"), {}};
    for (const TChartPicture::TFormat format : formats) {
        request.types.push_back({FormatName(format), TChartPicture::Suffix(format)});
    }
    const auto answer = TSaveFileDialog::Ask(request);
    if (!answer) {
        return;
    }
    const TWaitCursor busy;
    // The picture is encoded in full before the file is opened, then written in one call.
    const QByteArray bytes = TChartPicture::Encode(*Chart, formats.at(answer->type));
    TOutputFile file(answer->path);
    file.Write(bytes);
    file.Commit();
}

void TMainForm::N6Click(TObject* Sender) {
    (void)Sender;
    // The item turned its mark over as it was clicked.
    Chart->SetHatching(N6->Checked());
}
