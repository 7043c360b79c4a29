/*
 * Tests the conversions between Unicode and single code page 1251 bytes, and the bytes that a
 * grid's key-press handler receives for Qt key events and input method commit strings. Each byte
 * must survive the trip through AnsiCharOf and TextOfAnsiChar, and code points outside the page
 * fall back to one byte. TypedChars turns a key event into zero or one characters, following the
 * control-key and AltGr rules that the cases list.
 */
#include "platform/grid/TTypedChar.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

TEST(StringGridTypedChar, CharactersMapToCodePage1251) {
    const struct {
        char32_t CodePoint;
        unsigned char Byte;
    } cases[] = {
        {U'5', 0x35},
        {U'\b', 0x08},
        {U'А', 0xC0},
        {U'я', 0xFF},
        {U'Ж', 0xC6},
        {U'ё', 0xB8},
        {U'Ё', 0xA8},
        {U'№', 0xB9},
        {U'€', 0x88},
        {0x00A0, 0xA0},
        // Outside the code page, still 128 or more.
        {U'é', 0x98},
        {U'中', 0x98},
        {U'😀', 0x98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.CodePoint));
        EXPECT_EQ(static_cast<unsigned char>(AnsiCharOf(c.CodePoint)), c.Byte);
    }
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QString text = TextOfAnsiChar(static_cast<char>(byte));
        // Each byte must give exactly one UTF-16 unit, so no byte maps to a surrogate pair or to
        // nothing.
        ASSERT_EQ(text.size(), 1);
        // 0x98 is the byte that code points outside the page fall back to, so it is left out of
        // the check on the way back; every other byte must come back as itself.
        if (byte != 0x98) {
            EXPECT_EQ(static_cast<unsigned char>(AnsiCharOf(text.at(0).unicode())), byte);
        }
    }
}

TEST(StringGridTypedChar, KeyEventsTypeTheCharactersTheKeyPressEventSees) {
    // Ctrl on a letter types the letter's place in the alphabet, whatever text the event carries:
    // C is 3, V is 22, and Z is 26 even with no text. Ctrl with Alt is taken as AltGr and types
    // its text. Ctrl on a digit, Alt alone, Tab, Delete and keys without text type nothing.
    const struct {
        const char* What;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Text;
        int Byte; // -1: no character
    } cases[] = {
        {"digit", Qt::Key_5, Qt::NoModifier, "5", '5'},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"Ctrl+C with letter text", Qt::Key_C, Qt::ControlModifier, "c", 3},
        {"Ctrl+C with control text", Qt::Key_C, Qt::ControlModifier, "\x03", 3},
        {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "V", 22},
        {"Ctrl+Z without text", Qt::Key_Z, Qt::ControlModifier, "", 26},
        {"Ctrl+digit", Qt::Key_1, Qt::ControlModifier, "1", -1},
        {"Alt+letter", Qt::Key_A, Qt::AltModifier, "a", -1},
        {"AltGr as Ctrl+Alt", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@'},
        {"Cyrillic", 0x0416, Qt::NoModifier, "ж", 0xE6},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", -1},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", -1},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", -1},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers, QString::fromUtf8(c.Text));
        const QList<TTypedChar> chars = TypedChars(event);
        if (c.Byte < 0) {
            EXPECT_TRUE(chars.isEmpty());
        } else {
            ASSERT_EQ(chars.size(), 1);
            // Bytes are compared as unsigned so that high bytes such as 0xE6 match the table where
            // char is signed.
            EXPECT_EQ(static_cast<unsigned char>(chars[0].Key), c.Byte);
        }
    }
    // A commit string is one keystroke per character, surrogate pairs included.
    const QList<TTypedChar> committed = TypedChars(QStringLiteral("1ж😀"));
    ASSERT_EQ(committed.size(), 3);
    // The emoji is two UTF-16 units yet a single TTypedChar, whose Text holds the whole pair.
    EXPECT_EQ(committed[2].Text, QStringLiteral("😀"));
}

} // namespace
