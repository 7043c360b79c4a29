#pragma once

#include "rtl/Colors.h"

#include <QColor>
#include <QRgb>

// A stored colour (0x00BBGGRR) as the screen takes it. The one conversion: pixels written
// straight into an image use the QRgb, painters the QColor made from it.
inline QRgb ToRgb(TColor colour) {
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline QColor ToQColor(TColor colour) {
    return QColor::fromRgb(ToRgb(colour));
}
