#pragma once

#include "platform/grid/TGridOptions.h"

#include <QJsonValue>
#include <vector>

class TReadContext;

// The grid's own kinds of stored values, read like every other stored value: anything else
// throws EReadError "Invalid property value".
struct TGridSettingValue {
    // A width or height in stored pixels, scaled to the screen.
    static int Size(const QJsonValue& value, const TReadContext& context);
    // A list of them, from column or row 0 on.
    static std::vector<int> Sizes(const QJsonValue& value, const TReadContext& context);
    // A list of option names, as a set of flags is stored.
    static TGridOptions Options(const QJsonValue& value);
    // One of ssNone, ssHorizontal, ssVertical, ssBoth.
    static TScrollStyle ScrollBars(const QJsonValue& value);
};
