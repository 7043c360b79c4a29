/*
 * Turns a stored colour into a QColor. Three system colour names map to roles of the current
 * application palette, so they follow the platform theme; every other value goes through the
 * stored-colour reader and conversion.
 */
#include "platform/forms/StoredColor.h"

#include "platform/forms/TSettingValue.h"
#include "platform/system/ColorConversion.h"
#include "rtl/Colors.h"

#include <QApplication>
#include <QPalette>

QColor ColorFromStoredValue(const QJsonValue& value) {
    if (value.isString()) {
        // The system colours follow the application palette.
        const QString name = value.toString();
        const QPalette palette = QApplication::palette();
        if (name == u"clBtnFace") {
            return palette.color(QPalette::Button);
        }
        if (name == u"clWindow") {
            return palette.color(QPalette::Base);
        }
        if (name == u"clWindowText") {
            return palette.color(QPalette::WindowText);
        }
    }
    // Numbers and every other name, including system names not listed above, are decided by
    // TSettingValue::Color.
    return ToQColor(TSettingValue::Color(value));
}
