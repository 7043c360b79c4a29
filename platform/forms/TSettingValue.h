#pragma once

#include "platform/forms/Events.h"
#include "rtl/Colors.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class TReadContext;

// Reads the values of stored settings, for every component alike. Each throws EReadError
// "Invalid property value" when the value is not of the expected kind or range, so a typo in a
// form description never passes silently.
struct TSettingValue {
    // The range of every stored whole number: pixels, counts, orders.
    static constexpr int kMaxInt = 1'000'000;

    // A JSON true or false.
    static bool Bool(const QJsonValue& value);
    // A whole number from -kMaxInt to kMaxInt.
    static int Int(const QJsonValue& value);
    // A list of such numbers.
    static std::vector<int> Ints(const QJsonValue& value);
    static QString String(const QJsonValue& value);
    // A colour name such as clWhite, or the colour's number (0x00BBGGRR).
    static TColor Color(const QJsonValue& value);
    // A list of text lines, or one text as a single line.
    static QStringList Lines(const QJsonValue& value);
    // One of the accepted words.
    static QString OneOf(const QJsonValue& value, std::initializer_list<const char*> accepted);
    // A list of accepted words, as a set of flags is stored.
    static QStringList Words(const QJsonValue& value, std::initializer_list<const char*> accepted);

    // The handler that a stored name binds an event to. A missing handler is the context's
    // failure, with its own reason.
    static TNotifyEvent NotifyEvent(const QJsonValue& value, const TReadContext& context);
    static TKeyPressEvent KeyPressEvent(const QJsonValue& value, const TReadContext& context);
    static TContextPopupEvent ContextPopupEvent(const QJsonValue& value,
                                                const TReadContext& context);

    [[noreturn]] static void Invalid();
};
