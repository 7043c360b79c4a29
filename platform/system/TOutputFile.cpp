/*
 * Writes a file through QSaveFile, which replaces its target only on Commit, and reports each
 * failure as an EWriteError naming the file and a reason in Russian. The constructor's open, Write
 * and Commit each clear errno before their call, so Fail gets the code that call set, or 0, and
 * Reason turns the common codes into plain words.
 */
#include "platform/system/TOutputFile.h"

#include "rtl/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

// The reason for the usual failures in the user's words; otherwise what the system says.
QString Reason(int errorNumber, const QString& path, const QString& systemText) {
    // Any other code, 0 included, gives the file's own error text.
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись в эту папку");
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("на диске не хватает места");
    case EFBIG:
        return QStringLiteral("файл больше, чем позволяет система");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("нет папки «%1»")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    default:
        return systemText;
    }
}

} // namespace

TOutputFile::TOutputFile(const QString& path) : path_(path), file_(path) {
    const QFileInfo target(path);
    // A folder's name is refused before the open, with a message of its own rather than the
    // system's.
    if (target.isDir()) {
        throw EWriteError(QStringLiteral("Не удалось сохранить файл «%1»: это имя носит папка")
                              .arg(QDir::toNativeSeparators(path))
                              .toStdString());
    }
    errno = 0;
    // Unbuffered: each Write reaches the system at once, so its failure is the one reported.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(errno);
    }
}

void TOutputFile::Write(const char* data, std::size_t size) {
    errno = 0;
    if (file_.write(data, qint64(size)) != qint64(size)) {
        Fail(errno);
    }
}

void TOutputFile::Commit() {
    errno = 0;
    if (!file_.commit()) {
        Fail(errno);
    }
}

// Always throws, so no caller goes on after a failed call.
void TOutputFile::Fail(int errorNumber) const {
    throw EWriteError(
        QStringLiteral("Не удалось сохранить файл «%1»: %2")
            .arg(QDir::toNativeSeparators(path_), Reason(errorNumber, path_, file_.errorString()))
            .toStdString());
}
