/*
 * Supplies an empty settings table by default and routes each stored setting through the table of
 * the component's actual class.
 */
#include "platform/forms/TComponent.h"

#include "platform/forms/TSettingTable.h"

const TSettingTable& TComponent::Settings() const {
    static const TSettingTable none{};
    return none;
}

bool TComponent::ReadProperty(const QString& name, const QJsonValue& value,
                              const TReadContext& context) {
    return Settings().Apply(*this, name, value, context);
}
