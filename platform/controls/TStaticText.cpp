/*
 * A one-line caption that never takes the focus. Changes to the caption, to AutoSize and to the
 * font all go through FitText, which resizes the label to its size hint while AutoSize is on.
 * FocusControl is resolved after reading, because the named control may come later in the stored
 * form.
 */
#include "platform/controls/TStaticText.h"

#include "platform/forms/TReadContext.h"
#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"

#include <QEvent>

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Plain text, so a caption is shown exactly as given and is never read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TStaticText::SetCaption(const QString& caption) {
    setText(caption);
    // The size is refitted after the text changes, because sizeHint depends on the new text.
    FitText();
}

void TStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // Turning AutoSize on refits at once. Turning it off keeps whatever size the label has now.
    FitText();
}

void TStaticText::FitText() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

void TStaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The base handler runs first, then a font change refits the size to the new metrics.
    if (event->type() == QEvent::FontChange) {
        FitText();
    }
}

const TSettingTable& TStaticText::Settings() const {
    using S = TSettingsOf<TStaticText>;
    static const TSettingTable settings{
        {"Caption", S::Set(&TStaticText::SetCaption, TSettingValue::String)},
        {"AutoSize", S::Set(&TStaticText::SetAutoSize, TSettingValue::Bool)},
        // The control may be stored further on: it is found once every component exists.
        {"FocusControl",
         S::Apply([](TStaticText& text, const QJsonValue& value, const TReadContext& context) {
             // The callback runs later and holds text by reference, so the label must still exist
             // when components are resolved.
             context.FindComponentLater(TSettingValue::String(value),
                                        [&text](TComponent& component) {
                                            auto* control = dynamic_cast<QWidget*>(&component);
                                            // A named component that is not a widget cannot be a
                                            // buddy, and it is reported as an invalid value.
                                            if (control == nullptr) {
                                                TSettingValue::Invalid();
                                            }
                                            text.SetFocusControl(control);
                                        });
         })},
    };
    return settings;
}
