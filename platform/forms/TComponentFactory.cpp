/*
 * Maps each class name to one creator. Registering a name again replaces the earlier creator, and
 * Create calls the creator it finds with the form and parent.
 */
#include "platform/forms/TComponentFactory.h"

#include <utility>

void TComponentFactory::Register(const QString& className, TCreator creator) {
    creators_[className] = std::move(creator);
}

TComponent* TComponentFactory::Create(const QString& className, TForm& form,
                                      TComponent& parent) const {
    const auto it = creators_.find(className);
    if (it == creators_.end()) {
        return nullptr;
    }
    return it->second(form, parent);
}
