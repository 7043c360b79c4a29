/*
 * Builds a form from its JSON description. ReadResource loads the class's resource, and ReadText
 * checks the root and takes PixelsPerInch first to fix the scale, then walks settings and nested
 * components depth first. Settings that every control shares (bounds, tab order, tab stop, fonts)
 * are read here; the others go to the component's own settings table, which may defer references
 * to other components through FindComponentLater. After the walk, deferred references are
 * resolved, tab chains are built for each parent, the form's outer bounds are applied, and every
 * declared field must have been assigned. Each failure is thrown as EFormReadError naming the
 * component and setting.
 */
#include "platform/forms/TFormReader.h"

#include "platform/forms/EFormReadError.h"
#include "platform/forms/StoredFont.h"
#include "platform/forms/TComponentFactory.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormBindings.h"
#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "rtl/Exceptions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Never returns, so each check that calls it ends the read.
[[noreturn]] void Fail(const QString& component, const QString& setting, const QString& reason) {
    throw EFormReadError(component, setting, reason);
}

} // namespace

// A setting that every control has, read here rather than by the control: the form's bounds
// are kept for its frame, and tab orders are chained once every control exists.
struct TFormReader::TControlSetting {
    // Whether the form has it too; the others are settings of the controls on it.
    bool formToo;
    // Called with the control and the stored value; an EReadError it throws is given its place by
    // ReadSetting.
    void (TFormReader::*read)(QWidget& control, const QJsonValue& value);
};

const std::map<QString, TFormReader::TControlSetting>& TFormReader::ControlSettings() {
    // Left and Top move the rectangle and keep its size, while Width and Height change the size
    // and keep the top-left corner, so the four stored edges can arrive in any order.
    static const std::map<QString, TControlSetting> settings{
        {QStringLiteral("Left"), {true, &TFormReader::ReadBound<&QRect::moveLeft>}},
        {QStringLiteral("Top"), {true, &TFormReader::ReadBound<&QRect::moveTop>}},
        {QStringLiteral("Width"), {true, &TFormReader::ReadBound<&QRect::setWidth>}},
        {QStringLiteral("Height"), {true, &TFormReader::ReadBound<&QRect::setHeight>}},
        {QStringLiteral("TabOrder"), {false, &TFormReader::ReadTabOrder}},
        {QStringLiteral("TabStop"), {false, &TFormReader::ReadTabStop}},
        {QStringLiteral("ParentFont"), {false, &TFormReader::ReadParentFont}},
        {QStringLiteral("Font"), {true, &TFormReader::ReadFont}},
    };
    return settings;
}

TFormReader::TFormReader(TForm& form, const TFormBindings& bindings,
                         const TComponentFactory& components, THandlerGuard guard,
                         double logicalDpi)
    : form_(form), bindings_(bindings), factory_(components), guard_(std::move(guard)),
      logicalDpi_(logicalDpi) {}

void TFormReader::ReadResource(const QString& className) {
    // The resource name is the class name in upper case: a class TMainForm is looked up as
    // :/forms/TMAINFORM.json.
    QFile file(QStringLiteral(":/forms/") + className.toUpper() + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EResNotFound(
            (QStringLiteral("Resource ") + className + QStringLiteral(" not found")).toStdString());
    }
    ReadText(className, file.readAll());
}

void TFormReader::ReadText(const QString& className, const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A parse failure reports the parser's message and byte offset under the class name, because
    // the form has no name yet.
    if (error.error != QJsonParseError::NoError) {
        Fail(className, {},
             error.errorString() + QStringLiteral(" (позиция ") + QString::number(error.offset) +
                 u')');
    }
    if (!document.isObject()) {
        Fail(className, {}, QStringLiteral("Описание формы не является объектом JSON"));
    }
    const QJsonObject root = document.object();
    // A missing or non-string class reads as an empty string and so fails this check too.
    if (root.value(u"class").toString() != className) {
        Fail(className, {}, QStringLiteral("Описание относится к другому классу"));
    }
    const QString name = root.value(u"name").toString();
    if (name.isEmpty()) {
        Fail(className, {}, QStringLiteral("У формы нет имени"));
    }
    form_.SetName(name);

    // The resolution the description was made at rules every scaled setting, so it is
    // taken first wherever it stands.
    for (const QJsonValue& pair : root.value(u"properties").toArray()) {
        const QJsonArray setting = pair.toArray();
        if (setting.at(0).toString() == u"PixelsPerInch") {
            try {
                pixelsPerInch_ = TSettingValue::Int(setting.at(1));
                // Values outside 24 to 960 are rejected, which also keeps the divisor below from
                // being zero.
                if (pixelsPerInch_ < 24 || pixelsPerInch_ > 960) {
                    TSettingValue::Invalid();
                }
            } catch (const EReadError& e) {
                Fail(name, QStringLiteral("PixelsPerInch"), QString::fromStdString(e.Message()));
            }
        }
    }
    // A description made at 96 pixels per inch and read at a logical 144 gives a scale of 1.5, so
    // a stored Left of 10 becomes 15.
    scale_ = logicalDpi_ / pixelsPerInch_;

    // Fixups and tab orders refer to components anywhere in the tree, so they run only after the
    // whole tree has been read.
    ReadComponent(root, form_);
    ApplyFixups();
    ApplyTabOrder();
    // Applied only when at least one of Left, Top, Width or Height was stored for the form itself.
    if (hasFormBounds_) {
        form_.SetOuterBounds(formBounds_);
    }

    // A field that the form class declares but no stored component matched is an error, so every
    // field is set once the read succeeds.
    for (const QString& field : bindings_.FieldNames()) {
        if (assigned_.count(field) == 0) {
            Fail(name, {}, QStringLiteral("Компонент ") + field + QStringLiteral(" не найден"));
        }
    }
}

void TFormReader::ReadComponent(const QJsonObject& object, TComponent& component) {
    const QJsonValue properties = object.value(u"properties");
    if (!properties.isUndefined() && !properties.isArray()) {
        Fail(component.Name(), {}, QStringLiteral("Свойства должны быть списком пар"));
    }
    for (const QJsonValue& pair : properties.toArray()) {
        const QJsonArray setting = pair.toArray();
        // Each entry must be a two-element array with a string name, for example ["Caption",
        // "Main"]; settings apply in stored order.
        if (setting.size() != 2 || !setting.at(0).isString()) {
            Fail(component.Name(), {},
                 QStringLiteral("Свойство должно состоять из имени и значения"));
        }
        ReadSetting(component, setting.at(0).toString(), setting.at(1));
    }
    // Children are read after the parent's own settings, so each child is created inside a parent
    // that is already configured.
    ReadChildren(object, component);
}

void TFormReader::ReadChildren(const QJsonObject& object, TComponent& parent) {
    const QJsonValue children = object.value(u"components");
    if (!children.isUndefined() && !children.isArray()) {
        Fail(parent.Name(), {}, QStringLiteral("Компоненты должны быть списком"));
    }
    for (const QJsonValue& childValue : children.toArray()) {
        const QJsonObject child = childValue.toObject();
        const QString name = child.value(u"name").toString();
        const QString className = child.value(u"class").toString();
        if (name.isEmpty()) {
            Fail(parent.Name(), {}, QStringLiteral("У компонента нет имени"));
        }
        // Names must be unique across the whole form, not just among siblings, and may not repeat
        // the form's own name.
        if (names_.count(name) != 0 || name == form_.Name()) {
            Fail(name, {},
                 QStringLiteral("A component named ") + name + QStringLiteral(" already exists"));
        }
        TComponent* component = nullptr;
        try {
            // A creator throws when the component cannot live in this parent; the reason is
            // reported under the new component's name.
            component = factory_.Create(className, form_, parent);
        } catch (const EReadError& e) {
            Fail(name, {}, QString::fromStdString(e.Message()));
        }
        // Create returns null for an unregistered class name, which includes an empty or missing
        // class.
        if (component == nullptr) {
            Fail(name, {}, QStringLiteral("Class ") + className + QStringLiteral(" not found"));
        }
        component->SetName(name);
        // Recorded before the component's own children are read, so the duplicate check above also
        // covers its descendants.
        names_[name] = component;
        if (auto* object = dynamic_cast<QObject*>(component)) {
            object->setObjectName(name);
        }
        // Only names that the form class declared are assigned; other components exist without a
        // field. A class that does not fit the field fails the read.
        if (bindings_.HasField(name)) {
            if (!bindings_.AssignField(name, component)) {
                Fail(name, {},
                     QStringLiteral("Поле ") + name + QStringLiteral(" не относится к классу ") +
                         className);
            }
            assigned_.insert(name);
        }
        ReadComponent(child, *component);
    }
}

void TFormReader::ReadSetting(TComponent& component, const QString& name, const QJsonValue& value) {
    // PixelsPerInch is skipped only on the form; on any other component it is treated like any
    // other name.
    const bool isForm = &component == &form_;
    if (isForm && name == u"PixelsPerInch") {
        return; // taken before everything else
    }
    // The current component and setting are recorded so that FindComponentLater can tag each
    // deferred reference with where it came from.
    reading_ = component.Name();
    readingProperty_ = name;
    // What the settings' readers throw is the reason alone; the place is added here.
    bool known = false;
    try {
        auto* control = dynamic_cast<QWidget*>(&component);
        const auto common = ControlSettings().find(name);
        // Shared settings take precedence over the component's table but apply only to widgets. On
        // the form, only those marked formToo are read here, so TabOrder, TabStop and ParentFont
        // on the form go to its own table.
        if (control != nullptr && common != ControlSettings().end() &&
            (common->second.formToo || !isForm)) {
            (this->*common->second.read)(*control, value);
            known = true;
        } else {
            known = component.Settings().Apply(component, name, value, *this);
        }
    } catch (const EReadError& e) {
        Fail(component.Name(), name, QString::fromStdString(e.Message()));
    }
    // A false from the settings table means the component has no setting of that name.
    if (!known) {
        Fail(component.Name(), name,
             QStringLiteral("Property ") + name + QStringLiteral(" does not exist"));
    }
}

template <void (QRect::*Edge)(int)>
void TFormReader::ReadBound(QWidget& control, const QJsonValue& value) {
    // Stored values are scaled to logical pixels: 200 at a scale of 1.5 becomes 300.
    const int pixels = Scale(TSettingValue::Int(value));
    // The form's edges are collected and applied later as outer bounds, frame included; a
    // control's geometry changes at once, one edge at a time.
    if (&control == &form_) {
        (formBounds_.*Edge)(pixels);
        hasFormBounds_ = true;
    } else {
        QRect bounds = control.geometry();
        (bounds.*Edge)(pixels);
        control.setGeometry(bounds);
    }
}

void TFormReader::ReadTabOrder(QWidget& control, const QJsonValue& value) {
    // Orders are grouped by parent widget because each chain stays within one parent; the stored
    // number only sorts within that group.
    tabOrders_[control.parentWidget()].emplace_back(TSettingValue::Int(value), &control);
}

void TFormReader::ReadTabStop(QWidget& control, const QJsonValue& value) {
    const Qt::FocusPolicy policy = control.focusPolicy();
    // Only the TabFocus bit changes, so any click or wheel focus the control already had is kept.
    control.setFocusPolicy(TSettingValue::Bool(value) ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                      : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

void TFormReader::ReadParentFont(QWidget& control, const QJsonValue& value) {
    // Back to the parent's font; a Font stored after this line makes it the control's own.
    if (TSettingValue::Bool(value)) {
        // A default QFont clears the control's own font so that it inherits from its parent widget
        // again; false leaves the font as it is.
        control.setFont(QFont());
    }
}

void TFormReader::ReadFont(QWidget& control, const QJsonValue& value) {
    // Applied over the control's current font, so a Font that stores only some keys keeps the
    // rest. Heights use the description's resolution, not the scale.
    control.setFont(ReadStoredFont(value, control.font(), pixelsPerInch_));
}

void TFormReader::FindComponentLater(const QString& name,
                                     std::function<void(TComponent& component)> fixup) const {
    // Resolved only in ApplyFixups, once the whole tree exists, and tagged with the component and
    // setting now being read so that a failure points back to them.
    fixups_.push_back({reading_, readingProperty_, name, std::move(fixup)});
}

void TFormReader::ApplyFixups() {
    for (TFixup& fixup : fixups_) {
        TComponent* component = nullptr;
        // The form is matched by its own name first, because it is not held in names_.
        if (fixup.name == form_.Name()) {
            component = &form_;
        } else if (const auto found = names_.find(fixup.name); found != names_.end()) {
            component = found->second;
        }
        if (component == nullptr) {
            Fail(fixup.component, fixup.property,
                 QStringLiteral("Component ") + fixup.name + QStringLiteral(" not found"));
        }
        try {
            fixup.fixup(*component);
        } catch (const EReadError& e) {
            Fail(fixup.component, fixup.property, QString::fromStdString(e.Message()));
        }
    }
    fixups_.clear();
}

void TFormReader::ApplyTabOrder() {
    for (auto& [parent, controls] : tabOrders_) {
        (void)parent;
        // stable_sort keeps the stored order among equal TabOrder values, so ties follow their
        // position in the description.
        std::stable_sort(controls.begin(), controls.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QWidget* previous = nullptr;
        for (const auto& [order, control] : controls) {
            (void)order;
            // Controls without tab focus stay out of the chain; they neither link nor become the
            // first focus.
            if ((control->focusPolicy() & Qt::TabFocus) == 0) {
                continue;
            }
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control);
            } else if (control->parentWidget() == &form_) {
                form_.SetFirstFocus(control);
            }
            previous = control;
        }
    }
}

int TFormReader::Scale(int storedPixels) const {
    // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::lround(storedPixels * scale_));
}

namespace {

[[noreturn]] void NoHandler(const QString& name) {
    throw EReadError(
        (QStringLiteral("Обработчик ") + name + QStringLiteral(" не найден")).toStdString());
}

// Without a guard the handler runs directly and any exception propagates; with one, the guard's
// result tells whether the handler succeeded.
bool RunUnder(const TFormReader::THandlerGuard& guard, const std::function<void()>& handler) {
    if (guard) {
        return guard(handler);
    }
    handler();
    return true;
}

} // namespace

// Every handler is bound through the guard handed in. A failed key-press handler
// swallows its key and a failed context-popup handler counts as handled: the rest of that
// keystroke or click is dropped, as when the failure ends the whole event.
TNotifyEvent TFormReader::NotifyHandler(const QString& name) const {
    TNotifyEvent handler = bindings_.NotifyHandler(name);
    // An unbound handler name fails while the description is read, not when the event fires.
    if (!handler) {
        NoHandler(name);
    }
    // The handler and guard are captured by value, so the returned callable does not depend on the
    // reader staying alive.
    return [handler, guard = guard_](TObject* sender) {
        RunUnder(guard, [&] { handler(sender); });
    };
}

TKeyPressEvent TFormReader::KeyPressHandler(const QString& name) const {
    TKeyPressEvent handler = bindings_.KeyPressHandler(name);
    if (!handler) {
        NoHandler(name);
    }
    return [handler, guard = guard_](TObject* sender, char& key) {
        if (!RunUnder(guard, [&] { handler(sender, key); })) {
            key = 0;
        }
    };
}

TContextPopupEvent TFormReader::ContextPopupHandler(const QString& name) const {
    TContextPopupEvent handler = bindings_.ContextPopupHandler(name);
    if (!handler) {
        NoHandler(name);
    }
    return [handler, guard = guard_](TObject* sender, TPoint pos, bool& handled) {
        // The handler may already have set handled; a reported failure forces it to true
        // regardless.
        if (!RunUnder(guard, [&] { handler(sender, pos, handled); })) {
            handled = true;
        }
    };
}
