#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for the program that keeps its copy on the clipboard, best first:
// beside it (the build tree), in ../libexec/dpartition from its folder (an installed tree,
// wherever it has been moved to), and where the install puts it.
QStringList ClipboardKeeperPlaces(const QString& programFolder);
