#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"

#include <QAction>

// One command of a popup menu. Its OnClick runs from the event queue, once the menu that
// it was chosen from has closed and the code that opened the menu has returned. The caption
// "-" makes the item a separator line. A checked item shows a check mark; with AutoCheck a
// click turns the mark over before OnClick runs, without it only code changes the mark.
class TMenuItem : public QAction, public TComponent {
    Q_OBJECT

public:
    explicit TMenuItem(QObject* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool autoCheck);

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    const TSettingTable& Settings() const override;

private:
    TNotifyEvent onClick_;
    bool autoCheck_ = false;
};
