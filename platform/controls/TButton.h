#pragma once

#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"

#include <QPushButton>

// A push button whose OnClick handler runs for every click, by mouse or keyboard: Space and
// Enter press it while it has the focus.
class TButton : public QPushButton, public TComponent {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }

    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    const TSettingTable& Settings() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TNotifyEvent onClick_;
};
