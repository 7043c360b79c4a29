#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The system's own message box, where the program uses it (Windows): one OK button, the text
// shortened for display, modal to `owner`, or to every window of the program when `owner` is
// null. Returns when it has been closed; returns false at once, showing nothing, where the
// program uses Qt's box instead.
bool ShowNativeMessageBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                          QWidget* owner);
