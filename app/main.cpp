#include "app/EntryRoutine.h"
#include "platform/application/TApplication.h"
#include "platform/system/ClipboardKeeper.h"
#include "platform/system/TClipboard.h"
#include "ui/MainCode.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace {

// The program that keeps the copy on the clipboard after the end: next to this one in the
// build tree, in its own folder once installed. Empty when there is none.
QString ClipboardKeeperProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& path :
         {here.filePath(QStringLiteral("dpartition-clipboard")),
          here.filePath(QStringLiteral(DPARTITION_KEEPER_FOLDER "/dpartition-clipboard"))}) {
        const QFileInfo program(path);
        if (program.isFile() && program.isExecutable()) {
            return QDir::cleanPath(program.absoluteFilePath());
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(ui);
    // The program takes no command-line options, Qt's own included: only the program name
    // goes on (and a name of our own when the caller gave none).
    char fallbackName[] = "dpartition";
    int applicationArgc = 1;
    char* applicationArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    TApplication application(applicationArgc, applicationArgv);
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("dpartition"));
    TClipboard::SetKeeper(ClipboardKeeper(ClipboardKeeperProgram()));
    const int result =
        RunEntryRoutine(application, [&application] { application.CreateForm(MainForm); });
    // The copy stays on the clipboard after the program ends.
    TClipboard::KeepAfterExit();
    return result;
}
