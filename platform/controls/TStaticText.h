#pragma once

#include "platform/forms/TComponent.h"

#include <QLabel>

// A caption: one line of text that never takes the focus and, with AutoSize (the default),
// sizes itself to its text whenever the text or the font changes. With a FocusControl it is
// that control's label: screen readers name the control by it.
class TStaticText : public QLabel, public TComponent {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* control) { setBuddy(control); }

    const TSettingTable& Settings() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitText();

    bool autoSize_ = true;
};
