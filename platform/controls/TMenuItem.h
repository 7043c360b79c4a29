#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"

#include <QAction>

// One command of a popup menu. Its OnClick runs from the event queue, once the menu that
// it was chosen from has closed and the code that opened the menu has returned.
class TMenuItem : public QAction, public TComponent {
    Q_OBJECT

public:
    explicit TMenuItem(QObject* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    const TSettingTable& Settings() const override;

private:
    TNotifyEvent onClick_;
};
