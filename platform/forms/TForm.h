#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"
#include "platform/forms/TFormBindings.h"
#include "platform/forms/TFormLoader.h"

#include <QRect>
#include <QString>
#include <QWidget>

// A top-level window built from a form description: the description names its components,
// their settings and the handlers of their events; the form class declares the fields that
// receive the components and the handlers that events may be bound to.
class TForm : public QWidget, public TComponent {
    Q_OBJECT

public:
    // The loader builds the form from its description when the constructor of the form class
    // asks for it (ReadForm).
    explicit TForm(const TFormLoader& loader);

    const TSettingTable& Settings() const override;

    // The stored outer geometry, frame included, in device-independent pixels. The window
    // opens at that size, at that place as far as the screen's free area allows.
    void SetOuterBounds(const QRect& bounds);
    QRect OuterBounds() const { return outerBounds_; }

    // The control that takes the focus when the window first becomes active.
    void SetFirstFocus(QWidget* control) { firstFocus_ = control; }

protected:
    // Builds the form from the description stored for the class.
    void ReadForm(const QString& className) { loader_.Load(*this, bindings_, className); }
    const TFormBindings& Bindings() const { return bindings_; }

    template <class TFormClass>
    void Handler(const QString& name, void (TFormClass::*method)(TObject*));
    template <class TFormClass>
    void Handler(const QString& name, void (TFormClass::*method)(TObject*, char&));
    template <class TFormClass>
    void Handler(const QString& name, void (TFormClass::*method)(TObject*, TPoint, bool&));
    template <class TComponentClass> void Field(const QString& name, TComponentClass*& field) {
        bindings_.AddField(name, field);
    }

    bool event(QEvent* event) override;

private:
    void FitFrame();

    const TFormLoader& loader_;
    TFormBindings bindings_;
    QRect outerBounds_;
    bool frameFitted_ = false;
    bool activated_ = false;
    QWidget* firstFocus_ = nullptr;
};

template <class TFormClass>
void TForm::Handler(const QString& name, void (TFormClass::*method)(TObject*)) {
    bindings_.AddHandler(name, TNotifyEvent([this, method](TObject* sender) {
                             (static_cast<TFormClass*>(this)->*method)(sender);
                         }));
}

template <class TFormClass>
void TForm::Handler(const QString& name, void (TFormClass::*method)(TObject*, char&)) {
    bindings_.AddHandler(name, TKeyPressEvent([this, method](TObject* sender, char& key) {
                             (static_cast<TFormClass*>(this)->*method)(sender, key);
                         }));
}

template <class TFormClass>
void TForm::Handler(const QString& name, void (TFormClass::*method)(TObject*, TPoint, bool&)) {
    bindings_.AddHandler(
        name, TContextPopupEvent([this, method](TObject* sender, TPoint pos, bool& handled) {
            (static_cast<TFormClass*>(this)->*method)(sender, pos, handled);
        }));
}
