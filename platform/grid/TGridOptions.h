#pragma once

#include <QFlags>

enum TGridOption {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    // With goEditing set the selection is the current cell alone, so this only records the
    // stored setting.
    goRangeSelect = 0x10,
    goEditing = 0x20,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
