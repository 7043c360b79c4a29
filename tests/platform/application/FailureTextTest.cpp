/*
 * Tests the text rules used when a failure is displayed: the application title taken from an
 * executable's file name, the full stop added to a message, and the text of the generic error box.
 */
#include "platform/application/FailureText.h"

#include <gtest/gtest.h>

// Takes the part after the last '/' or '\', cuts it at the first dot, keeps the first character as
// it is and lowers the rest. So "MyTool.Setup.exe" gives "Mytool", ".hidden" gives an empty title,
// and a dot in a directory name is ignored.
TEST(ApplicationTitle, FollowsTheFileNameRule) {
    struct Case {
        const char* fileName;
        const char* title;
    };
    const Case cases[] = {
        {"PLOTTER.EXE", "Plotter"},
        {"plotter.bin", "plotter"},
        {"/usr/bin/dpartition", "dpartition"},
        {"C:\\Tools\\MyTool.Setup.exe", "Mytool"},
        {"dpartition", "dpartition"},
        {"aBC", "abc"},
        {"/opt/ПРОГРАММА.bin", "Программа"},
        {"/opt/éCOLE", "école"},
        {".hidden", ""},
        {"", ""},
        {"/tmp/dir.d/Tool", "Tool"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplicationTitleFromFileName(QString::fromUtf8(c.fileName)),
                  QString::fromUtf8(c.title))
            << c.fileName;
    }
}

TEST(ApplicationTitle, KeepsACharacterOutsideTheBasicPlaneWhole) {
    // U+1D400 is two UTF-16 units; lowering must not touch or split it.
    EXPECT_EQ(ApplicationTitleFromFileName(QString::fromUtf8("\xF0\x9D\x90\x80"
                                                             "ABC.exe")),
              QString::fromUtf8("\xF0\x9D\x90\x80"
                                "abc"));
}

// A stop is added only when the last character's code is above '.' (0x2E). '?' (0x3F), '/', ':'
// and digits get one. ')' (0x29), ',', '-', '"', space and newline lie below it and get none, and
// '.' itself is left alone.
TEST(FullStop, IsAppendedAfterCharactersRankingAboveIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Out of memory", "Out of memory."},
        {"Done.", "Done."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Why?", "Why?."},
        {"", ""},
        {"a b ", "a b "},
        {"line\n", "line\n"},
        {"quoted\"", "quoted\""},
        {"minus-", "minus-"},
        {"comma,", "comma,"},
        {"slash/", "slash/."},
        {"colon:", "colon:."},
        {"bracket]", "bracket]."},
        {"7", "7."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Ошибка", "Ошибка."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
    }
}

// The address is zero-padded to eight uppercase hex digits, so 0x1a2b becomes 00001A2B.
TEST(ApplicationErrorText, NamesClassModuleAndAddress) {
    EXPECT_EQ(ApplicationErrorText(QStringLiteral("int"), QStringLiteral("dpartition"), 0x1a2b),
              QStringLiteral("Exception int in module dpartition at 00001A2B.\n"));
    // A percent sign in a name is text, not a format.
    EXPECT_EQ(ApplicationErrorText(QStringLiteral("%s%1"), QStringLiteral("m%n"), 0),
              QStringLiteral("Exception %s%1 in module m%n at 00000000.\n"));
}
