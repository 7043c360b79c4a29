/*
 * Each case in the table below runs once through a fresh fixture: the test picks grid 1 or 2,
 * writes the case's starting text into cell (1, 1), resets the clipboard, types the keys into the
 * focused grid and checks the result. It compares the cell text, whether the editor is open and
 * holds the whole text selected, how many times the key handler ran and for which grid, and the
 * clipboard. Grid 2's handler also swallows the minus, so some cases exist in both grids to show
 * the difference.
 */
#include "StringGridFixture.h"
#include "platform/grid/TInplaceEdit.h"

#include <QClipboard>

namespace {

// Both WholeTextSelected and Open mean the editor is open; WholeTextSelected also requires the
// selection to be the entire text.
enum class Editor { Closed, WholeTextSelected, Open };

struct KeyCase {
    const char* Name;
    int Grid;
    const char* Before; // the current cell's text before typing
    const char* Keys;
    const char* After;
    Editor State;
    // Counts every run of the handler, swallowed characters included, because the fixture's
    // handler records the key before filtering it; "<IM:1.5ж-> <IM:x>" commits five and one
    // characters and so expects 6.
    int FilterCalls;
    // Defaults to the text the test puts on the clipboard, so only cases that copy or cut need to
    // set it.
    const char* ClipboardAfter = "a.b -1";
};

// Every case starts on cell (1, 1) with the editor closed; "<F2> <End>" opens it with the caret
// after the text. The clipboard holds "a.b -1".
const KeyCase kKeyCases[] = {
    {"PointBecomesComma", 1, "", "1 2 . 5", "12,5", Editor::Open, 4},
    {"PointBecomesCommaInGrid2", 2, "", "1 2 . 5", "12,5", Editor::Open, 4},
    {"MinusPassesInGrid1", 1, "", "- 3", "-3", Editor::Open, 2},
    {"MinusSwallowedInGrid2", 2, "", "- 3", "3", Editor::Open, 2},
    {"LetterSwallowed", 1, "", "1 e 5", "15", Editor::Open, 3},
    {"CommasAnywhere", 1, "", "1 , 2 , 3", "1,2,3", Editor::Open, 5},
    {"MinusAnywhere", 1, "", "5 - -", "5--", Editor::Open, 3},
    {"CyrillicKeyOnClosed", 1, "0,5", "ж", "0,5", Editor::WholeTextSelected, 1},
    {"CyrillicCommitOnClosed", 2, "0,5", "<IM:ж>", "0,5", Editor::WholeTextSelected, 1},
    {"SpaceOnClosed", 1, "0,5", "<Space>", "0,5", Editor::WholeTextSelected, 1},
    {"DigitReplacesClosedText", 2, "0,01", "5", "5", Editor::Open, 1},
    {"BackspaceEmptiesClosedCell", 1, "0,01", "<BS>", "", Editor::Open, 1},
    {"BackspaceInOpenEditor", 1, "0,01", "<F2> <End> <BS>", "0,0", Editor::Open, 1},
    {"EnterOnClosedDoesNotOpen", 1, "7", "<Enter>", "7", Editor::Closed, 1},
    {"EnterOnOpenKeepsItOpen", 1, "7", "<F2> <Enter>", "7", Editor::WholeTextSelected, 1},
    {"EscapeOnClosed", 1, "7", "<Esc>", "7", Editor::Closed, 1},
    {"EscapeDoesNotRevert", 1, "7", "<F2> <End> 1 <Esc>", "71", Editor::Open, 2},
    {"CtrlKeysOnClosed", 1, "7", "<C-c> <C-v> <C-x> <C-z>", "7", Editor::Closed, 4},
    {"CtrlVDoesNotPaste", 2, "7", "<F2> <C-v>", "7", Editor::WholeTextSelected, 1},
    {"CtrlXDoesNotCut", 2, "7", "<F2> <C-x>", "7", Editor::WholeTextSelected, 1},
    {"CtrlZDoesNotUndo", 1, "7", "<F2> <End> 1 <C-z>", "71", Editor::Open, 2},
    {"ShiftInsertPastesUnfiltered", 2, "7", "<F2> <S-Ins>", "a.b -1", Editor::Open, 0},
    {"ShiftDeleteCuts", 1, "7", "<F2> <S-Del>", "", Editor::Open, 0, "7"},
    {"CtrlInsertCopies", 1, "7", "<F2> <C-Ins>", "7", Editor::WholeTextSelected, 0, "7"},
    {"CtrlCDoesNotCopy", 1, "7", "<F2> <C-c>", "7", Editor::WholeTextSelected, 1},
    {"DeleteIsNoCharacter", 1, "123", "<F2> <Home> <Del>", "23", Editor::Open, 0},
    {"CommitStringIsOneKeystrokeEach", 1, "", "<IM:1.5ж-> <IM:x>", "1,5-", Editor::Open, 6},
    {"SwallowedCharOnOpenDoesNothing", 2, "12", "<F2> <End> <Left> x ж <Space>", "12", Editor::Open,
     3},
    {"InsertsAtCaret", 1, "12", "<F2> <End> <Left> . <End> 3", "1,23", Editor::Open, 2},
    {"F2OnOpenEditorIsNoCharacter", 1, "12", "<F2> <F2>", "12", Editor::WholeTextSelected, 0},
};

// Lets gtest print a failing parameter as its name and keys instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Name << ": " << c.Keys;
}

class StringGridKeys : public StringGridTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StringGridKeys, TypingGivesCellTextAndEditorState) {
    const KeyCase& c = GetParam();
    // Any value other than 1 selects the second grid.
    TStringGrid* grid = c.Grid == 1 ? grid1_ : grid2_;
    grid->setFocus();
    // SetCell does not pass through the key handler, so calls_ stays empty before typing.
    grid->SetCell(1, 1, QString::fromUtf8(c.Before));
    // Reset on every case, because cut and copy cases overwrite the clipboard and paste cases
    // expect this text.
    QApplication::clipboard()->setText(QStringLiteral("a.b -1"));

    Type(QString::fromUtf8(c.Keys));

    // The cell holds what the editor shows, also while it is open.
    EXPECT_EQ(grid->Cell(1, 1), QString::fromUtf8(c.After));
    EXPECT_EQ(grid->EditorMode(), c.State != Editor::Closed);
    // While the editor is open, the cell and the editor must agree, and the editor must hold the
    // focus.
    if (grid->EditorMode()) {
        EXPECT_EQ(grid->InplaceEditor()->text(), QString::fromUtf8(c.After));
        EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
    }
    if (c.State == Editor::WholeTextSelected) {
        EXPECT_EQ(grid->InplaceEditor()->selectedText(), grid->InplaceEditor()->text());
        EXPECT_TRUE(grid->InplaceEditor()->hasSelectedText());
    }
    // Keys that carry no character, such as F2, the arrows, Delete and Shift+Insert, never reach
    // the handler, which is why several cases expect 0.
    EXPECT_EQ(static_cast<int>(calls_.size()), c.FilterCalls);
    for (const Call& call : calls_) {
        EXPECT_EQ(call.Sender, grid);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.ClipboardAfter));
}

// Uses each case's Name as the test name, so every Name must be unique and consist only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, StringGridKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
