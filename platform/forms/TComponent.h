#pragma once

#include <QJsonValue>
#include <QString>

class TReadContext;
class TSettingTable;

// The part of every component that the form reader talks to. Components are Qt objects as
// well (widgets, menus, the series); this side carries the stored name and settings.
class TComponent {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent() = default;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // The stored settings of the component's class, events included ("OnClick":
    // "Button1Click"). None unless the class declares some.
    virtual const TSettingTable& Settings() const;

    // Applies one stored setting through Settings(), as the form reader does. Returns false for
    // a name the component does not have; throws EReadError for a value it cannot take.
    bool ReadProperty(const QString& name, const QJsonValue& value, const TReadContext& context);

private:
    QString name_;
};
