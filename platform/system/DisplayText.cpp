#include "platform/system/DisplayText.h"

#include <QStringView>
#include <algorithm>

namespace {

const QChar Ellipsis(0x2026);

bool IsLineEnd(QChar c) {
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Where a box may wrap a line; the no-break spaces hold their neighbours together.
bool IsWordBreak(QChar c) {
    return c.isSpace() && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
}

// Moves a cut that falls inside a surrogate pair to the pair's start (back) or end (forward).
qsizetype CutBack(QStringView text, qsizetype at) {
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) {
        return at - 1;
    }
    return at;
}

qsizetype CutForward(QStringView text, qsizetype at) {
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) {
        return at + 1;
    }
    return at;
}

// The word's first and last characters around "…", `kept` of them in all (fewer where a cut
// would split a surrogate pair).
QString CutWord(QStringView word, qsizetype kept) {
    QString cut = word.first(CutBack(word, (kept + 1) / 2)).toString();
    cut += Ellipsis;
    cut += word.sliced(CutForward(word, word.size() - kept / 2));
    return cut;
}

// Appends the text with every word that does not fit cut to as many characters as fit.
void AppendShortWords(QString& out, QStringView text, const TWordFits& fits) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool gap = IsWordBreak(text[i]);
        qsizetype end = i + 1;
        while (end < text.size() && IsWordBreak(text[end]) == gap) {
            ++end;
        }
        const QStringView run = text.sliced(i, end - i);
        i = end;
        if (gap || fits(run)) {
            out += run;
            continue;
        }
        // The most characters that fit, found by halving; none but the mark when none do.
        qsizetype fitting = 0;
        qsizetype tooMany = std::min<qsizetype>(run.size(), MaxDisplayWordLength);
        while (tooMany - fitting > 1) {
            const qsizetype kept = (fitting + tooMany) / 2;
            if (fits(CutWord(run, kept))) {
                fitting = kept;
            } else {
                tooMany = kept;
            }
        }
        out += CutWord(run, fitting);
    }
}

bool WithinWordLength(QStringView word) {
    return word.size() <= MaxDisplayWordLength;
}

// The line cut to MaxDisplayLineLength between words: its start and its end around " … ".
QString ShortLine(QStringView line) {
    QString words;
    AppendShortWords(words, line, WithinWordLength);
    if (words.size() <= MaxDisplayLineLength) {
        return words;
    }
    const QStringView all(words);
    const qsizetype half = (MaxDisplayLineLength - 3) / 2;

    // The start up to the last break that leaves the first word whole, the end from the first.
    qsizetype headEnd = half;
    while (headEnd > 0 && !IsWordBreak(all[headEnd])) {
        --headEnd;
    }
    if (headEnd == 0) {
        headEnd = CutBack(all, half);
    }
    qsizetype tailStart = all.size() - half;
    while (tailStart < all.size() && !IsWordBreak(all[tailStart - 1])) {
        ++tailStart;
    }
    if (tailStart == all.size()) {
        tailStart = CutForward(all, all.size() - half);
    }

    QString shown = all.first(headEnd).trimmed().toString();
    shown += QLatin1Char(' ');
    shown += Ellipsis;
    shown += QLatin1Char(' ');
    shown += all.sliced(tailStart).trimmed();
    return shown;
}

// Appends `count` lines from `start` on, each followed by the character that ended it.
void AppendLines(QString& shown, QStringView all, qsizetype start, qsizetype count) {
    for (qsizetype n = 0; n < count; ++n) {
        qsizetype end = start;
        while (end < all.size() && !IsLineEnd(all[end])) {
            ++end;
        }
        shown += ShortLine(all.sliced(start, end - start));
        if (end < all.size()) {
            shown += all[end];
        }
        start = end + 1;
    }
}

} // namespace

QString ShortenForDisplay(const QString& text) {
    const QStringView all(text);
    const qsizetype lines = std::count_if(all.begin(), all.end(), IsLineEnd) + 1;
    QString shown;
    if (lines <= MaxDisplayLines) {
        AppendLines(shown, all, 0, lines);
        return shown;
    }
    const qsizetype firstLines = MaxDisplayLines / 2;
    const qsizetype lastLines = MaxDisplayLines - firstLines - 1;
    AppendLines(shown, all, 0, firstLines);
    shown += Ellipsis;
    shown += QLatin1Char('\n');
    // The last lines start after as many line ends, counted back from the end.
    qsizetype from = all.size();
    for (qsizetype found = 0; from > 0; --from) {
        if (IsLineEnd(all[from - 1]) && ++found == lastLines) {
            break;
        }
    }
    AppendLines(shown, all, from, lastLines);
    return shown;
}

QString ShortenWords(const QString& text, const TWordFits& fits) {
    QString shown;
    AppendShortWords(shown, text, fits);
    return shown;
}
