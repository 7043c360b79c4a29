#include "platform/application/TFailureGuard.h"

#include "platform/application/TFailureDisplay.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <typeinfo>

#if defined(__GNUC__)
#include <cstdlib>
#include <cxxabi.h>
#endif
#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define DPARTITION_HAVE_DLADDR 1
#endif

namespace {

// The class name of the object being handled; called inside a catch block.
QString CurrentExceptionClassName() {
#if defined(__GNUC__)
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        return QStringLiteral("unknown");
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type->name());
    std::free(demangled);
    return name;
#else
    return QStringLiteral("unknown");
#endif
}

// C++ keeps no record of where an object was thrown, so the box shows the offset, within the
// executable, of the code in the guard that caught it: stable from run to run, and enough to
// tell a caught-in-the-guard failure from anything else.
std::uint32_t GuardAddress() {
    const void* code = reinterpret_cast<const void*>(&CurrentExceptionClassName);
#if defined(DPARTITION_HAVE_DLADDR)
    Dl_info info{};
    if (dladdr(code, &info) != 0 && info.dli_fbase != nullptr) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code) -
                                          reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    }
#endif
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code));
}

} // namespace

TFailureGuard::TFailureGuard(const TFailureDisplay& display) : display_(display) {}

bool TFailureGuard::RunGuarded(const std::function<void()>& handler) {
    if (!guarding_) {
        handler();
        return true;
    }
    try {
        handler();
        return true;
    } catch (...) {
        HandleFailure(std::current_exception());
        return false;
    }
}

void TFailureGuard::RunUnguarded(const std::function<void()>& action) {
    const bool was = guarding_;
    guarding_ = false;
    try {
        action();
    } catch (...) {
        guarding_ = was;
        throw;
    }
    guarding_ = was;
}

void TFailureGuard::HandleFailure(std::exception_ptr failure) {
    // A drag, a selection by mouse or an open menu ends before the box opens.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (QWidget* grabber = QWidget::keyboardGrabber()) {
        grabber->releaseKeyboard();
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) {
            break;
        }
    }

    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
        // The silent kind.
    } catch (const Exception& e) {
        display_.ShowFailure(e);
    } catch (...) {
        display_.ShowForeignFailure(CurrentExceptionClassName(), GuardAddress());
    }
}
