#include "platform/forms/TSettingTable.h"

#include "platform/forms/TSettingValue.h"
#include "rtl/Exceptions.h"

#include <utility>

TSettingTable::TSettingTable(std::initializer_list<TEntry> entries) {
    for (const TEntry& entry : entries) {
        readers_.emplace(QString::fromLatin1(entry.name), entry.read);
    }
}

bool TSettingTable::Apply(TComponent& component, const QString& name, const QJsonValue& value,
                          const TReadContext& context) const {
    const auto it = readers_.find(name);
    if (it == readers_.end()) {
        return false;
    }
    try {
        it->second(component, value, context);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception&) {
        // A value of the right kind that the component cannot take, such as a grid without
        // columns: to the reader of the description it is as invalid as a word for a number.
        TSettingValue::Invalid();
    }
    return true;
}

TSettingTable::TReader TSettingTable::Only(QJsonValue accepted) {
    return [accepted = std::move(accepted)](TComponent&, const QJsonValue& value,
                                            const TReadContext&) {
        if (value != accepted) {
            TSettingValue::Invalid();
        }
    };
}
