/*
 * Reads the grid's stored properties from JSON into the values its setters take. Sizes are scaled
 * to the screen through the read context. Option words and scroll bar names are checked by
 * TSettingValue before they are mapped here.
 */
#include "platform/grid/TGridSettingValue.h"

#include "platform/forms/TReadContext.h"
#include "platform/forms/TSettingValue.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

int TGridSettingValue::Size(const QJsonValue& value, const TReadContext& context) {
    return context.Scale(TSettingValue::Int(value));
}

std::vector<int> TGridSettingValue::Sizes(const QJsonValue& value, const TReadContext& context) {
    std::vector<int> sizes = TSettingValue::Ints(value);
    for (int& size : sizes) {
        // Each entry is scaled on its own, so a list of stored widths such as 64, 24 comes back as
        // two screen sizes in the same order.
        size = context.Scale(size);
    }
    return sizes;
}

TGridOptions TGridSettingValue::Options(const QJsonValue& value) {
    const QStringList words =
        TSettingValue::Words(value, {"goFixedVertLine", "goFixedHorzLine", "goVertLine",
                                     "goHorzLine", "goRangeSelect", "goEditing"});
    struct TOptionName {
        const char* Name;
        TGridOption Option;
    };
    static constexpr TOptionName names[] = {
        {"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine},
        {"goVertLine", goVertLine},           {"goHorzLine", goHorzLine},
        {"goRangeSelect", goRangeSelect},     {"goEditing", goEditing},
    };
    TGridOptions options;
    // Each word sets its flag; a name stored twice only sets the same flag again, and an empty
    // list yields no options.
    for (const QString& word : words) {
        for (const TOptionName& name : names) {
            if (word == QLatin1String(name.Name)) {
                options |= name.Option;
            }
        }
    }
    return options;
}

TScrollStyle TGridSettingValue::ScrollBars(const QJsonValue& value) {
    static const char* const names[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
    const QString style =
        TSettingValue::OneOf(value, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    // OneOf has already limited the text to these four names, so find lands on one of them and its
    // distance from the start is the value. The list must stay in TScrollStyle's order.
    return static_cast<TScrollStyle>(std::find(std::begin(names), std::end(names), style) -
                                     std::begin(names));
}
