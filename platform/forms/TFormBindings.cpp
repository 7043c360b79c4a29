/*
 * Keeps a form class's handlers in three name-keyed maps, one per event kind, and its fields as
 * type-checking setters keyed by name. Adding under an existing name replaces the earlier entry.
 * Lookups never insert, so a missing name yields an empty handler or a false assignment.
 */
#include "platform/forms/TFormBindings.h"

#include <utility>

namespace {

template <class THandler>
THandler Find(const std::map<QString, THandler>& handlers, const QString& name) {
    const auto it = handlers.find(name);
    // A default-constructed handler is the empty result that callers test for.
    return it == handlers.end() ? THandler() : it->second;
}

} // namespace

void TFormBindings::AddHandler(const QString& name, TNotifyEvent handler) {
    notifyHandlers_[name] = std::move(handler);
}

void TFormBindings::AddHandler(const QString& name, TKeyPressEvent handler) {
    keyPressHandlers_[name] = std::move(handler);
}

void TFormBindings::AddHandler(const QString& name, TContextPopupEvent handler) {
    contextPopupHandlers_[name] = std::move(handler);
}

TNotifyEvent TFormBindings::NotifyHandler(const QString& name) const {
    return Find(notifyHandlers_, name);
}

TKeyPressEvent TFormBindings::KeyPressHandler(const QString& name) const {
    return Find(keyPressHandlers_, name);
}

TContextPopupEvent TFormBindings::ContextPopupHandler(const QString& name) const {
    return Find(contextPopupHandlers_, name);
}

bool TFormBindings::AssignField(const QString& name, TComponent* component) const {
    const auto it = fields_.find(name);
    // An unknown name returns false without calling anything; otherwise the setter's own
    // dynamic_cast decides.
    return it != fields_.end() && it->second(component);
}

std::vector<QString> TFormBindings::FieldNames() const {
    std::vector<QString> names;
    // Names come out in the map's sorted order.
    for (const auto& [name, assign] : fields_) {
        names.push_back(name);
    }
    return names;
}
