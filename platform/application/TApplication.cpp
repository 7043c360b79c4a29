#include "platform/application/TApplication.h"

#include "platform/application/FailureText.h"
#include "platform/system/StartupShow.h"

#include <QWidget>

namespace {

TApplication* TheApplication = nullptr;

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      display_(ApplicationTitleFromFileName(QCoreApplication::applicationFilePath())),
      formLoader_(
          [this](const std::function<void()>& handler) { return guard_.RunGuarded(handler); }) {
    TheApplication = this;
}

TApplication::~TApplication() {
    // The forms go first, while the application that they need still exists.
    DestroyForms();
    TheApplication = nullptr;
}

TApplication* TApplication::Instance() {
    return TheApplication;
}

int TApplication::Run() {
    QWidget* mainWindow = MainWindow();
    if (mainWindow == nullptr) {
        return 0;
    }
    // A failure while the window is first shown ends the program: it is not guarded.
    guard_.RunUnguarded([mainWindow] { ShowAsLaunched(*mainWindow); });
    return exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    if (!guard_.Guarding()) {
        return QApplication::notify(receiver, event);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        guard_.HandleFailure(std::current_exception());
        return false;
    }
}
