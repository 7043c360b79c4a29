#pragma once

#include <QString>
#include <cstdint>

class Exception;

// The boxes in which failures reach the user.
class TFailureDisplay {
public:
    // `title` heads every error box.
    explicit TFailureDisplay(QString title);

    const QString& Title() const { return title_; }

    // The error box: the message with the full-stop rule applied, the title, the error icon
    // and one OK button, owned by the active window. Returns when the box has been closed.
    void ShowFailure(const Exception& failure) const;

    // The box for an object outside the Exception family: "Application Error", without owner,
    // naming the object's class, the program's file and the address where it was caught.
    void ShowForeignFailure(const QString& className, std::uint32_t address) const;

private:
    QString title_;
};
