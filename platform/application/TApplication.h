#pragma once

#include "platform/application/TFailureDisplay.h"
#include "platform/application/TFailureGuard.h"
#include "platform/application/TFormOwner.h"
#include "platform/application/TQtTexts.h"
#include "platform/application/TStandardFormLoader.h"

#include <QApplication>
#include <QString>

class QWidget;

// The application object, one per process: it creates the forms and runs the message loop,
// and every event it delivers runs under the failure guard.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The one application object, or null when there is none.
    static TApplication* Instance();

    // Derived once from the executable's file name; it heads every error box.
    const QString& Title() const { return display_.Title(); }

    TFailureGuard& Guard() { return guard_; }
    const TFailureDisplay& FailureDisplay() const { return display_; }

    // Builds forms from their stored descriptions, their handlers under the guard.
    const TFormLoader& FormLoader() const { return formLoader_; }

    // Creates a form owned by this object, constructed with FormLoader(). The reference is set
    // as soon as the storage exists, before the constructor runs, and emptied again if the
    // constructor throws. The first form created becomes the main window.
    template <class TFormClass> void CreateForm(TFormClass*& reference) {
        forms_.Create(reference, formLoader_);
    }

    QWidget* MainWindow() const { return forms_.MainWindow(); }

    // The end-of-run clean-up: destroys every form created through this object, the main
    // window with all of its components; the destructor does it too.
    void DestroyForms() { forms_.DestroyAll(); }

    // Shows the main window and runs the message loop until it is closed. A failure while
    // the main window is first shown leaves this function instead of being handled.
    int Run();

    // The backstop: whatever leaves an event handler is caught here and handed to the guard.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    TFailureDisplay display_;
    TFailureGuard guard_{display_};
    TQtTexts qtTexts_{*this};
    TStandardFormLoader formLoader_;
    TFormOwner forms_;
};
