#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <utility>

class TComponent;
class TReadContext;

// The stored settings of a component class, declared once: each name with the function that
// reads its value and applies it. A name that the table does not hold is a setting that the
// component does not have.
class TSettingTable {
public:
    using TReader = std::function<void(TComponent& component, const QJsonValue& value,
                                       const TReadContext& context)>;
    struct TEntry {
        const char* name;
        TReader read;
    };

    TSettingTable(std::initializer_list<TEntry> entries);

    // Applies one stored setting to a component of the table's class. Returns false for a name
    // the table does not hold; throws EReadError for a value the component cannot take, a
    // value of the right kind that the component refuses included.
    bool Apply(TComponent& component, const QString& name, const QJsonValue& value,
               const TReadContext& context) const;

    // The reader of a setting that the component takes in one value only.
    static TReader Only(QJsonValue accepted);

private:
    std::map<QString, TReader> readers_;
};

// Builds the readers of a table for components of class C. A value reader takes the stored
// value, or the value and the read context (for scaled pixels and handlers by name).
template <class C> struct TSettingsOf {
    // The value as `read` gives it, handed to a setter of C or stored in a field of C.
    template <class TTarget, class TRead>
    static TSettingTable::TReader Set(TTarget target, TRead read) {
        return [target, read](TComponent& component, const QJsonValue& value,
                              const TReadContext& context) {
            C& object = static_cast<C&>(component);
            if constexpr (std::is_member_object_pointer_v<TTarget>) {
                object.*target = Read(read, value, context);
            } else {
                std::invoke(target, object, Read(read, value, context));
            }
        };
    }

    // A setting applied by a function of its own, called with the component, the value and
    // the context.
    template <class TApply> static TSettingTable::TReader Apply(TApply apply) {
        return
            [apply](TComponent& component, const QJsonValue& value, const TReadContext& context) {
                apply(static_cast<C&>(component), value, context);
            };
    }

    // A setting that is read and checked, and changes nothing.
    template <class TRead> static TSettingTable::TReader Check(TRead read) {
        return [read](TComponent&, const QJsonValue& value, const TReadContext& context) {
            (void)Read(read, value, context);
        };
    }

    static TSettingTable::TReader Only(QJsonValue accepted) {
        return TSettingTable::Only(std::move(accepted));
    }

private:
    template <class TRead>
    static decltype(auto) Read(const TRead& read, const QJsonValue& value,
                               const TReadContext& context) {
        if constexpr (std::is_invocable_v<const TRead&, const QJsonValue&, const TReadContext&>) {
            return read(value, context);
        } else {
            return read(value);
        }
    }
};
