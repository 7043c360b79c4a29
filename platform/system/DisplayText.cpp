#include "platform/system/DisplayText.h"

namespace {

const QChar Ellipsis(0x2026);

// Position after the character that starts at i (one or two UTF-16 units).
qsizetype NextChar(const QString& text, qsizetype i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return i + 2;
    return i + 1;
}

} // namespace

QString ShortenForDisplay(const QString& text) {
    QString shown;
    int lines = 1;
    int lineLength = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (shown.size() >= MaxDisplayLength) {
            shown += Ellipsis;
            return shown;
        }
        const QChar c = text.at(i);
        if (c == u'\n') {
            if (lines == MaxDisplayLines) {
                shown += Ellipsis;
                return shown;
            }
            ++lines;
            lineLength = 0;
            shown += c;
            ++i;
            continue;
        }
        if (lineLength == MaxDisplayLineLength) {
            // Drop the rest of this line, keep the lines that follow.
            shown += Ellipsis;
            const qsizetype nl = text.indexOf(u'\n', i);
            if (nl < 0)
                return shown;
            i = nl;
            continue;
        }
        const qsizetype next = NextChar(text, i);
        shown += QStringView(text).mid(i, next - i);
        ++lineLength;
        i = next;
    }
    return shown;
}
