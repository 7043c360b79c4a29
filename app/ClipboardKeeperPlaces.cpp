/*
 * Builds the keeper's candidate paths from the program folder: two relative ones normalised by
 * cleanPath, then the install-time path.
 */
#include "app/ClipboardKeeperPlaces.h"

#include <QDir>

QStringList ClipboardKeeperPlaces(const QString& programFolder) {
    const QDir here(programFolder);
    return {QDir::cleanPath(here.filePath(QStringLiteral("dpartition-clipboard"))),
            QDir::cleanPath(
                here.filePath(QStringLiteral("../libexec/dpartition/dpartition-clipboard"))),
            QStringLiteral(DPARTITION_KEEPER_PATH)};
}
