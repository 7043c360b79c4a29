/*
 * Tests ShortenForDisplay and ShortenWords, which cut text for a message box and put an ellipsis
 * mark at each cut. ExpectBounded checks the limits that any shortened text keeps: total length,
 * number of lines split at either line end, length of each line and each word, and whole surrogate
 * pairs. AtMost builds the word-fitting rule that ShortenWords takes. The cases cover texts that
 * fit, one huge quoted value, long lines, many lines and emoji cut at every position.
 */
#include "platform/system/DisplayText.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// U+2026, the horizontal ellipsis, marks every cut.
const QChar Mark(0x2026);
const QString Sentence = QStringLiteral("' is not a valid floating point value.");

QString Digits(qsizetype count) {
    QString digits(count, u'0');
    for (qsizetype i = 0; i < count; ++i) {
        // Digits repeat 0 to 9 by position, so a kept piece shows where in the value it came from.
        digits[i] = QChar(u'0' + int(i % 10));
    }
    return digits;
}

// What every shown text keeps to, whatever it was made from.
void ExpectBounded(const QString& shown, int wordLength) {
    EXPECT_LE(shown.size(), MaxDisplayLength);
    // Both a newline and U+2028, the line separator, end a line.
    const QStringList lines = shown.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    EXPECT_LE(lines.size(), MaxDisplayLines);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), MaxDisplayLineLength) << line.toStdString();
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_LE(word.size(), wordLength) << word.toStdString();
        }
    }
    // A high surrogate must be followed by a low one, and a low one preceded by a high one, so no
    // cut leaves half a character.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].isHighSurrogate()) {
            EXPECT_TRUE(i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) << i;
        }
        if (shown[i].isLowSurrogate()) {
            EXPECT_TRUE(i > 0 && shown[i - 1].isHighSurrogate()) << i;
        }
    }
}

// Words of at most `most` characters fit.
TWordFits AtMost(qsizetype most) {
    return [most](QStringView word) {
        return word.size() <= most;
    };
}

} // namespace

TEST(ShortenForDisplay, TextsThatFitAreShownAsTheyAre) {
    QString twelveLines = QStringLiteral("line");
    for (int i = 1; i < MaxDisplayLines; ++i) {
        twelveLines += QStringLiteral("\nline");
    }
    QString fullLine;
    // Adds ten-character chunks while another one fits, so the line stays at or under the length
    // limit.
    while (fullLine.size() + 10 <= MaxDisplayLineLength) {
        fullLine += QStringLiteral("123456789 ");
    }
    for (const QString& text :
         {QString(), QStringLiteral("'abc' is not a valid floating point value."),
          QStringLiteral("two\nlines\n"),
          QLatin1Char('\'') + Digits(MaxDisplayWordLength - 2) + Sentence, twelveLines, fullLine}) {
        EXPECT_EQ(ShortenForDisplay(text), text);
    }
}

TEST(ShortenForDisplay, LongQuotedValuesKeepTheirStartTheirEndAndTheSentence) {
    for (const qsizetype digits : {300, 4 << 20}) {
        SCOPED_TRACE(digits);
        const QString value = Digits(digits);
        const QString shown = ShortenForDisplay(QLatin1Char('\'') + value + Sentence);
        // The quoted value is one word, quotes included: half before the mark, half after.
        EXPECT_EQ(shown, QLatin1Char('\'') + value.first(19) + Mark + value.last(18) + Sentence);
        ExpectBounded(shown, MaxDisplayWordLength);
    }
}

TEST(ShortenWords, CutsOnlyTheWordsThatDoNotFitKeepingAsMuchOfThemAsFits) {
    const QString text = QStringLiteral("'0123456789") + Mark +
                         QStringLiteral("0123456789' is not a valid floating point value.\nnext");
    // With a limit of 8, the 23-character first word keeps 4 characters before the mark and 3
    // after it, 8 in all; words of 8 or fewer, such as floating, stay whole.
    EXPECT_EQ(ShortenWords(text, AtMost(8)),
              QStringLiteral("'012") + Mark +
                  QStringLiteral("89' is not a valid floating point value.\nnext"));
    // With a limit of 5, each longer word keeps 2 characters before the mark and 2 after it:
    // floating becomes fl, mark, ng, and value. becomes va, mark, e.
    EXPECT_EQ(ShortenWords(text, AtMost(5)),
              QStringLiteral("'0") + Mark + QStringLiteral("9' is not a valid fl") + Mark +
                  QStringLiteral("ng point va") + Mark + QStringLiteral("e.\nnext"));
    // Where not even the mark fits, the mark stands for the word.
    EXPECT_EQ(ShortenWords(text, AtMost(0)), QStringList(8, Mark).join(u' ') + u'\n' + Mark);
}

TEST(ShortenForDisplay, LongLinesKeepTheirStartAndTheirEnd) {
    struct Case {
        QString text;
        QString start;
        QString end;
    };
    QString words;
    for (int i = 0; i < 400000; ++i) {
        words += QStringLiteral("12345 789 ");
    }
    // A mebibyte of spaces makes the line long while its only words are the opening quote and the
    // x joined to the sentence.
    const QString spaces(1 << 20, u' ');
    for (const Case& c : {
             Case{QStringLiteral("'first ") + words.first(300) + QStringLiteral("last") + Sentence,
                  QStringLiteral("'first 12345 789"), QStringLiteral("789 last") + Sentence},
             Case{QStringLiteral("'first ") + words + QStringLiteral("last") + Sentence,
                  QStringLiteral("'first 12345 789"), QStringLiteral("789 last") + Sentence},
             Case{QLatin1Char('\'') + spaces + QStringLiteral("x") + Sentence, QStringLiteral("'"),
                  QStringLiteral("x") + Sentence},
         }) {
        SCOPED_TRACE(c.text.size());
        const QString shown = ShortenForDisplay(c.text);
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        // The cut in the middle of a line is a mark standing alone between spaces, and no line end
        // is added.
        EXPECT_TRUE(shown.contains(QStringLiteral(" ") + Mark + QStringLiteral(" ")));
        EXPECT_FALSE(shown.contains(u'\n'));
        ExpectBounded(shown, MaxDisplayWordLength);
    }
}

TEST(ShortenForDisplay, ManyLinesKeepTheFirstAndTheLastLines) {
    QStringList numbered;
    for (int i = 0; i < 1000; ++i) {
        numbered += QStringLiteral("line %1").arg(i);
    }
    const QString shown = ShortenForDisplay(numbered.join(u'\n'));
    // Six lines come before the mark line and five after it, 12 lines in all.
    EXPECT_EQ(shown, QStringLiteral("line 0\nline 1\nline 2\nline 3\nline 4\nline 5\n") + Mark +
                         QStringLiteral("\nline 995\nline 996\nline 997\nline 998\nline 999"));

    // Megabytes of line ends alone, of either kind.
    for (const QChar end : {QChar(u'\n'), QChar(QChar::LineSeparator)}) {
        const QString many = ShortenForDisplay(QString(4 << 20, end) + QStringLiteral("end"));
        EXPECT_TRUE(many.endsWith(QStringLiteral("end")));
        // A single mark stands for all the empty lines that were cut, and the last line survives.
        EXPECT_EQ(many.count(Mark), 1);
        ExpectBounded(many, MaxDisplayWordLength);
    }
}

TEST(ShortenForDisplay, NeverSplitsASurrogatePair) {
    QString faces;
    for (int i = 0; i < 100; ++i) {
        // Each face is one emoji of two UTF-16 units, so the 100 faces make 200 units with no
        // spaces.
        faces += QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    // Every cut at both parities, in words and in lines, by length and by fit.
    for (const QString& prefix : {QString(), QStringLiteral("'")}) {
        // The optional quote moves every cut by one unit, and odd and even limits such as 9 and 8
        // put cuts on either half of a pair.
        for (const int most : {MaxDisplayWordLength, 9, 8, 2}) {
            SCOPED_TRACE(testing::Message() << prefix.size() << " " << most);
            const QString word =
                ShortenWords(ShortenForDisplay(prefix + faces + Sentence), AtMost(most));
            EXPECT_TRUE(word.contains(Mark));
            ExpectBounded(word, most);

            const QString line = ShortenWords(
                ShortenForDisplay(prefix + (faces.first(8) + u' ').repeated(200)), AtMost(most));
            EXPECT_TRUE(line.contains(Mark));
            ExpectBounded(line, most);
        }
    }
}
