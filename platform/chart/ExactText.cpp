/*
 * Writes a double as the shortest text that reads back to it, then rewrites its characters for
 * display.
 */
#include "platform/chart/ExactText.h"

#include <charconv>
#include <cmath>
#include <limits>

QString ExactText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("не число");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
    }
    char text[64];
    // A value that survives a float round trip prints in float precision: 0.1f gives "0,1", not
    // its long double expansion. The max check keeps float() from overflowing.
    const bool single =
        std::abs(value) <= std::numeric_limits<float>::max() && double(float(value)) == value;
    const char* const end = single ? std::to_chars(text, text + sizeof text, float(value)).ptr
                                   : std::to_chars(text, text + sizeof text, value).ptr;
    QString result;
    for (const char* c = text; c != end; ++c) {
        switch (*c) {
        case '.':
            result += QLatin1Char(',');
            break;
        case '-':
            result += QChar(0x2212);
            break;
        case 'e':
            result += QLatin1Char('E');
            break;
        // The exponent's plus sign is dropped: "1e+20" becomes "1E20".
        case '+':
            break;
        default:
            result += QLatin1Char(*c);
        }
    }
    return result;
}
