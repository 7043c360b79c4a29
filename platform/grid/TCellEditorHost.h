#pragma once

#include <Qt>

class QKeyEvent;
struct TTypedChar;

// What the cell editor asks of the grid it edits for: the keys that are the grid's to handle
// even while the editor has the focus.
class TCellEditorHost {
public:
    // One character typed into the editor; it passes the grid's key-press event first.
    virtual void TypeChar(const TTypedChar& typed) = 0;
    // Moves the current cell for a navigation key; false for a key that is the editor's.
    virtual bool NavigationKey(const QKeyEvent& event) = 0;
    // Tab or Shift+Tab in the editor: the focus leaves the grid, not only the editor.
    virtual void TabOut(bool forward) = 0;
    virtual void EditorLostFocus(Qt::FocusReason reason) = 0;

protected:
    ~TCellEditorHost() = default;
};
