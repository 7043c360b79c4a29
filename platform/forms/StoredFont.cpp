#include "platform/forms/StoredFont.h"

#include "platform/forms/TSettingValue.h"

#include <QJsonObject>
#include <cstdlib>

QStringList FontFamiliesFor(const QString& storedFace) {
    struct TFace {
        const char* stored;
        const char* standIns[4]; // best first, unused ones null
    };
    // Liberation Sans and Arimo share Arial's metrics; Microsoft Sans Serif is the outline
    // successor of MS Sans Serif, whose metrics are close to Arial's.
    static const TFace faces[] = {
        {"Arial", {"Liberation Sans", "Arimo"}},
        {"MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans", "Arimo"}},
        {"Microsoft Sans Serif", {"Arial", "Liberation Sans", "Arimo"}},
    };
    QStringList families{storedFace};
    for (const TFace& face : faces) {
        if (storedFace == QLatin1String(face.stored)) {
            for (const char* standIn : face.standIns) {
                if (standIn != nullptr) {
                    families << QString::fromLatin1(standIn);
                }
            }
        }
    }
    families << QStringLiteral("DejaVu Sans");
    families.removeDuplicates();
    return families;
}

QFont ReadStoredFont(const QJsonValue& value, QFont font, int pixelsPerInch) {
    if (!value.isObject()) {
        TSettingValue::Invalid();
    }
    const QJsonObject stored = value.toObject();
    for (const QString& key : stored.keys()) {
        if (key != u"Name" && key != u"Height" && key != u"Style" && key != u"Color" &&
            key != u"Charset") {
            TSettingValue::Invalid();
        }
    }
    if (stored.contains(u"Name")) {
        const QString face = TSettingValue::String(stored.value(u"Name"));
        if (face.isEmpty()) {
            TSettingValue::Invalid();
        }
        font.setFamilies(FontFamiliesFor(face));
        font.setStyleHint(QFont::SansSerif);
    }
    if (stored.contains(u"Height")) {
        // A negative height is the characters' height in stored pixels; a positive one includes
        // the internal leading, which is near enough the same for these faces.
        const int height = std::abs(TSettingValue::Int(stored.value(u"Height")));
        if (height == 0 || height > 1000) {
            TSettingValue::Invalid();
        }
        font.setPointSizeF(height * 72.0 / pixelsPerInch);
    }
    if (stored.contains(u"Style")) {
        const QStringList styles = TSettingValue::Words(
            stored.value(u"Style"), {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
        font.setBold(styles.contains(u"fsBold"));
        font.setItalic(styles.contains(u"fsItalic"));
        font.setUnderline(styles.contains(u"fsUnderline"));
        font.setStrikeOut(styles.contains(u"fsStrikeOut"));
    }
    // Colour and character set are the system's: window text, and Unicode throughout.
    return font;
}
