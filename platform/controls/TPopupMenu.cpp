/*
 * Wraps a QMenu that code fills item by item and shows modally.
 */
#include "platform/controls/TPopupMenu.h"

#include "platform/controls/TMenuItem.h"

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

void TPopupMenu::AddItem(TMenuItem* item) {
    addAction(item);
}

void TPopupMenu::Popup(int x, int y) {
    exec(QPoint(x, y));
}
