#pragma once

#include "rtl/Exceptions.h"

#include <QString>

// A form description that cannot be read, with the place: the component and, when one of its
// settings is at fault, the setting. The message reads "Error reading <component>: <reason>"
// or "Error reading <component>.<setting>: <reason>".
class EFormReadError : public EReadError {
public:
    EFormReadError(const QString& component, const QString& setting, const QString& reason);

    const QString& Component() const { return component_; }
    // Empty when the component as a whole is at fault.
    const QString& Setting() const { return setting_; }
    const QString& Reason() const { return reason_; }

private:
    QString component_;
    QString setting_;
    QString reason_;
};
