#pragma once

#include <QTranslator>

class QCoreApplication;

// Qt's own texts (standard menus and buttons) in Russian, the interface's language, whatever
// the system's; installed on the application for the life of this object.
class TQtTexts {
public:
    explicit TQtTexts(QCoreApplication& application);

private:
    QTranslator translator_;
};
