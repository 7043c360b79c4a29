#include "platform/system/ClipboardKeeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <cstdio>
#include <utility>

namespace {

// Nobody else would tell: the program is ending and its window has gone.
void SayCopyMayBeLost(const QString& what) {
    const QString text = QCoreApplication::applicationName() + QStringLiteral(": ") + what +
                         QStringLiteral(": копия исчезнет из буфера обмена вместе с программой, "
                                        "если ее не сохранит менеджер буфера обмена\n");
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

TClipboard::TKeeper ClipboardKeeper(QStringList places) {
    return [places = std::move(places)](const QByteArray& png) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return;
        }
        const QString program = FindProgram(places);
        if (program.isEmpty()) {
            SayCopyMayBeLost(
                QStringLiteral("не найдена программа, которая хранит копию (искали: ") +
                places.join(QStringLiteral(", ")) + u')');
        } else if (!StartDetachedWithInput(program, png)) {
            SayCopyMayBeLost(QStringLiteral("не запустилась программа ") + program);
        }
    };
}

QString FindProgram(const QStringList& places) {
    for (const QString& place : places) {
        const QFileInfo program(place);
        if (program.isFile() && program.isExecutable()) {
            return QDir::cleanPath(program.absoluteFilePath());
        }
    }
    return {};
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
