#pragma once

#include <exception>
#include <functional>

class TFailureDisplay;

// The guard around every handler of the program: a failure that leaves a handler ends that
// handler and is shown, and the program goes on.
class TFailureGuard {
public:
    explicit TFailureGuard(const TFailureDisplay& display);

    // Off only while RunUnguarded runs.
    bool Guarding() const { return guarding_; }

    // Runs one handler of the program so that a failure ends the handler right where it leaves
    // it: it never unwinds through the toolkit's own frames, which are not built to be unwound.
    // Returns false when the handler failed. While the guard is off the failure goes on to the
    // caller.
    bool RunGuarded(const std::function<void()>& handler);

    // Runs `action` with the guard off, so that a failure leaves it for the caller to handle
    // (the main window's first show ends the program when it fails).
    void RunUnguarded(const std::function<void()>& action);

    // Ends any mouse capture or popup first; then EAbort and its kind stay silent, other
    // Exceptions get the error box, and any other object gets the "Application Error" box.
    void HandleFailure(std::exception_ptr failure);

private:
    const TFailureDisplay& display_;
    bool guarding_ = true;
};
