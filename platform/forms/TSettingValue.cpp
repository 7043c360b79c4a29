/*
 * Reads each kind of stored setting value from JSON, checks its kind and range, and throws
 * EReadError through Invalid on any mismatch. The list and word readers build on the simple ones:
 * Ints on Int, Lines on String and Words on OneOf, so one bad item fails the whole setting. The
 * event readers take the handler name as a string and leave finding the handler, and failing when
 * there is none, to the read context.
 */
#include "platform/forms/TSettingValue.h"

#include "platform/forms/TReadContext.h"
#include "rtl/Exceptions.h"

#include <QJsonArray>
#include <cmath>

void TSettingValue::Invalid() {
    throw EReadError("Invalid property value");
}

bool TSettingValue::Bool(const QJsonValue& value) {
    if (!value.isBool()) {
        Invalid();
    }
    return value.toBool();
}

int TSettingValue::Int(const QJsonValue& value) {
    if (!value.isDouble()) {
        Invalid();
    }
    const double number = value.toDouble();
    // JSON numbers arrive as doubles, so a whole number is one equal to its floor, and the kMaxInt
    // bound keeps the cast to int in range: 2.5 and 2000000 fail, while -1000000 passes.
    if (number != std::floor(number) || std::fabs(number) > kMaxInt) {
        Invalid();
    }
    return int(number);
}

std::vector<int> TSettingValue::Ints(const QJsonValue& value) {
    if (!value.isArray()) {
        Invalid();
    }
    std::vector<int> numbers;
    for (const QJsonValue& item : value.toArray()) {
        numbers.push_back(Int(item));
    }
    return numbers;
}

QString TSettingValue::String(const QJsonValue& value) {
    if (!value.isString()) {
        Invalid();
    }
    return value.toString();
}

TColor TSettingValue::Color(const QJsonValue& value) {
    // A number must be a whole value from 0 to 0xFFFFFF; anything else must be a string that
    // matches one of the four names exactly, and a value of another kind fails in String.
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number != std::floor(number) || number < 0 || number > 0xFFFFFF) {
            Invalid();
        }
        return TColor(number);
    }
    struct Named {
        const char* name;
        TColor colour;
    };
    static constexpr Named names[] = {
        {"clBlack", clBlack}, {"clGreen", clGreen}, {"clRed", clRed}, {"clWhite", clWhite}};
    const QString name = String(value);
    for (const Named& entry : names) {
        if (name == QLatin1String(entry.name)) {
            return entry.colour;
        }
    }
    Invalid();
}

QStringList TSettingValue::Lines(const QJsonValue& value) {
    // One string is one line, so "abc" gives one line and ["a", "b"] gives two; an empty array
    // gives no lines.
    if (value.isString()) {
        return {value.toString()};
    }
    if (!value.isArray()) {
        Invalid();
    }
    QStringList lines;
    for (const QJsonValue& line : value.toArray()) {
        lines.append(String(line));
    }
    return lines;
}

QString TSettingValue::OneOf(const QJsonValue& value, std::initializer_list<const char*> accepted) {
    const QString word = String(value);
    for (const char* candidate : accepted) {
        if (word == QLatin1String(candidate)) {
            return word;
        }
    }
    Invalid();
}

QStringList TSettingValue::Words(const QJsonValue& value,
                                 std::initializer_list<const char*> accepted) {
    if (!value.isArray()) {
        Invalid();
    }
    QStringList words;
    for (const QJsonValue& item : value.toArray()) {
        words.append(OneOf(item, accepted));
    }
    return words;
}

TNotifyEvent TSettingValue::NotifyEvent(const QJsonValue& value, const TReadContext& context) {
    return context.NotifyHandler(String(value));
}

TKeyPressEvent TSettingValue::KeyPressEvent(const QJsonValue& value, const TReadContext& context) {
    return context.KeyPressHandler(String(value));
}

TContextPopupEvent TSettingValue::ContextPopupEvent(const QJsonValue& value,
                                                    const TReadContext& context) {
    return context.ContextPopupHandler(String(value));
}
