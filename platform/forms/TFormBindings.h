#pragma once

#include "platform/forms/Events.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class TComponent;

// What a form class declares for its description: the fields that receive the components of
// those names, and the handlers that events may be bound to by name. The form hands them to
// the reader that builds it; nobody else needs them.
class TFormBindings {
public:
    void AddHandler(const QString& name, TNotifyEvent handler);
    void AddHandler(const QString& name, TKeyPressEvent handler);
    void AddHandler(const QString& name, TContextPopupEvent handler);
    template <class TComponentClass> void AddField(const QString& name, TComponentClass*& field);

    // Empty when the form has no handler of that name and kind.
    TNotifyEvent NotifyHandler(const QString& name) const;
    TKeyPressEvent KeyPressHandler(const QString& name) const;
    TContextPopupEvent ContextPopupHandler(const QString& name) const;

    bool HasField(const QString& name) const { return fields_.count(name) != 0; }
    // Sets the field of that name to the component; false when the component's class does
    // not fit the field.
    bool AssignField(const QString& name, TComponent* component) const;
    std::vector<QString> FieldNames() const;

private:
    std::map<QString, TNotifyEvent> notifyHandlers_;
    std::map<QString, TKeyPressEvent> keyPressHandlers_;
    std::map<QString, TContextPopupEvent> contextPopupHandlers_;
    std::map<QString, std::function<bool(TComponent*)>> fields_;
};

template <class TComponentClass>
void TFormBindings::AddField(const QString& name, TComponentClass*& field) {
    fields_[name] = [&field](TComponent* component) {
        auto* typed = dynamic_cast<TComponentClass*>(component);
        if (typed == nullptr) {
            return false;
        }
        field = typed;
        return true;
    };
}
