#pragma once

class QWidget;

// Shows the program's first window as its launcher asked: maximised or minimised where the
// system passes a show state to the programs it starts (Windows: 3 and 7), otherwise normal.
void ShowAsLaunched(QWidget& window);
