#include "platform/system/DisplayText.h"

#include <gtest/gtest.h>

TEST(ShortenForDisplay, LeavesAShortTextAlone) {
    const QString text = QStringLiteral("two\nlines");
    EXPECT_EQ(ShortenForDisplay(text), text);
    EXPECT_EQ(ShortenForDisplay(QString()), QString());
}

TEST(ShortenForDisplay, CutsLongLinesManyLinesAndHugeTextsWithAMark) {
    const QChar mark(0x2026);

    const QString longLine(MaxDisplayLineLength + 50, u'x');
    const QString cutLine = ShortenForDisplay(longLine + QStringLiteral("\nnext"));
    EXPECT_EQ(cutLine, QString(MaxDisplayLineLength, u'x') + mark + QStringLiteral("\nnext"));

    QString manyLines;
    for (int i = 0; i < MaxDisplayLines * 3; ++i)
        manyLines += QStringLiteral("line\n");
    const QString cutLines = ShortenForDisplay(manyLines);
    EXPECT_EQ(cutLines.count(u'\n'), MaxDisplayLines - 1);
    EXPECT_TRUE(cutLines.endsWith(mark));

    // Megabytes of short lines are cut by the total limit and the work stops there.
    QString huge;
    for (int i = 0; i < 200000; ++i)
        huge += QStringLiteral("0123456789 ");
    const QString cutHuge = ShortenForDisplay(huge);
    EXPECT_LE(cutHuge.size(), MaxDisplayLength + 1);
    EXPECT_TRUE(cutHuge.endsWith(mark));
}

TEST(ShortenForDisplay, NeverSplitsASurrogatePair) {
    QString text;
    for (int i = 0; i < MaxDisplayLineLength + 10; ++i)
        text += QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString cut = ShortenForDisplay(text);
    ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_EQ(cut.size(), MaxDisplayLineLength * 2 + 1);
    EXPECT_TRUE(cut.at(cut.size() - 2).isLowSurrogate());
}
