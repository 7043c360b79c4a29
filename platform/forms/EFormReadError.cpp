#include "platform/forms/EFormReadError.h"

namespace {

std::string MessageOf(const QString& component, const QString& setting, const QString& reason) {
    // Put together piece by piece: names and reasons may hold any character, '%' included.
    QString message = QStringLiteral("Error reading ") + component;
    if (!setting.isEmpty()) {
        message += u'.' + setting;
    }
    message += QStringLiteral(": ") + reason;
    return message.toStdString();
}

} // namespace

EFormReadError::EFormReadError(const QString& component, const QString& setting,
                               const QString& reason)
    : EReadError(MessageOf(component, setting, reason)), component_(component), setting_(setting),
      reason_(reason) {}
