#include "app/EntryRoutine.h"

#include "platform/application/TApplication.h"
#include "rtl/Exceptions.h"

int RunEntryRoutine(TApplication& application, const std::function<void()>& createMainForm) {
    try {
        createMainForm();
        // How the loop ended does not matter: the program always reports success.
        application.Run();
    } catch (const Exception& failure) {
        application.FailureDisplay().ShowFailure(failure);
    }
    return 0;
}
