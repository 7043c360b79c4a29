#include "platform/system/ClipboardKeeper.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryFile>

TClipboard::TKeeper ClipboardKeeper(const QString& program) {
    return [program](const QByteArray& png) {
        if (!program.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            StartDetachedWithInput(program, png);
        }
    };
}

bool StartDetachedWithInput(const QString& program, const QByteArray& input) {
    // A detached process can take its input only from a file. The file goes when this
    // function returns; the process has it open by then.
    QTemporaryFile file;
    if (!file.open() || file.write(input) != input.size() || !file.flush()) {
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(file.fileName());
    return process.startDetached();
}
