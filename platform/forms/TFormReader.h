#pragma once

#include "platform/forms/TReadContext.h"

#include <QByteArray>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QWidget;
class TComponent;
class TComponentFactory;
class TForm;
class TFormBindings;

// Builds a form from its description, a JSON document:
//
//   { "class": "TMainForm", "name": "MainForm",
//     "properties": [ ["Caption", "..."], ["Left", 131], ... ],
//     "components": [ { "class": "TChart", "name": "Chart", "properties": [...],
//                       "components": [ ... nested components ... ] }, ... ] }
//
// Settings are pairs in a list because their order matters (a count before the sizes that
// depend on it), and JSON objects keep none. Positions, sizes and font heights are stored
// at PixelsPerInch (120 unless the form says otherwise) and scaled to the screen.
class TFormReader final : public TReadContext {
public:
    // Runs one bound handler so that a failure leaving it is reported where it leaves; false
    // when the handler failed. Without a guard a failure simply propagates.
    using THandlerGuard = std::function<bool(const std::function<void()>& handler)>;

    // Components are created by class name from `components` and handed to the fields that
    // `bindings` declare, events bound to its handlers; stored pixels are scaled from the
    // description's PixelsPerInch to `logicalDpi`, the screen's logical dots per inch.
    // Failures are EResNotFound and EFormReadError.
    TFormReader(TForm& form, const TFormBindings& bindings, const TComponentFactory& components,
                THandlerGuard guard, double logicalDpi = 96.0);

    // Reads the resource ":/forms/<CLASSNAME>.json"; EResNotFound when there is none.
    void ReadResource(const QString& className);
    // Reads a description given as text, for a form of the named class.
    void ReadText(const QString& className, const QByteArray& text);

    int Scale(int storedPixels) const override;
    TNotifyEvent NotifyHandler(const QString& name) const override;
    TKeyPressEvent KeyPressHandler(const QString& name) const override;
    TContextPopupEvent ContextPopupHandler(const QString& name) const override;
    void FindComponentLater(const QString& name,
                            std::function<void(TComponent& component)> fixup) const override;

private:
    void ReadComponent(const QJsonObject& object, TComponent& component);
    void ReadChildren(const QJsonObject& object, TComponent& parent);
    void ReadSetting(TComponent& component, const QString& name, const QJsonValue& value);
    struct TControlSetting;
    static const std::map<QString, TControlSetting>& ControlSettings();
    template <void (QRect::*Edge)(int)> void ReadBound(QWidget& control, const QJsonValue& value);
    void ReadTabOrder(QWidget& control, const QJsonValue& value);
    void ReadTabStop(QWidget& control, const QJsonValue& value);
    void ReadParentFont(QWidget& control, const QJsonValue& value);
    void ReadFont(QWidget& control, const QJsonValue& value);
    void ApplyTabOrder();
    void ApplyFixups();

    TForm& form_;
    const TFormBindings& bindings_;
    const TComponentFactory& factory_;
    THandlerGuard guard_;
    double logicalDpi_;
    double scale_ = 0.8;
    int pixelsPerInch_ = 120;
    QRect formBounds_{0, 0, 0, 0};
    bool hasFormBounds_ = false;
    // Controls with a TabOrder, by parent, to chain once every control exists.
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> tabOrders_;
    std::map<QString, TComponent*> names_;
    // The form's fields that a component has filled.
    std::set<QString> assigned_;
    // References to components by name, resolved once all exist; with the setting that made
    // them, for the failure message.
    struct TFixup {
        QString component;
        QString property;
        QString name;
        std::function<void(TComponent&)> fixup;
    };
    // Settings are applied through a const context; the references they make are collected.
    mutable std::vector<TFixup> fixups_;
    // The component and setting being read, for the references they make.
    QString reading_;
    QString readingProperty_;
};
