/*
 * Loads Qt's base translation catalogue for Russian and installs it on the application. It tries
 * Qt's installed translations first, then a translations folder beside the executable.
 */
#include "platform/application/TQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

TQtTexts::TQtTexts(QCoreApplication& application) {
    // Installed translations are Qt's own; a deployed copy sits beside the program.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator_.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            application.installTranslator(&translator_);
            // The first folder that holds the catalogue wins. If neither does, no translator is
            // installed.
            break;
        }
    }
}
