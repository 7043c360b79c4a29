/*
 * Shows nothing and returns false, so ShowSystemMessageBox always opens Qt's box.
 */
#include "platform/system/NativeMessageBox.h"

bool ShowNativeMessageBox(const QString&, const QString&, QMessageBox::Icon, QWidget*) {
    return false;
}
