#pragma once

#include <QLineEdit>

class TCellEditorHost;

// The cell editor of a grid: a frameless line edit laid over the current cell. Every
// character typed into it goes through the grid's key-press event first; only the editing
// keys that type no character (caret movement, Delete, Shift+Insert, Ctrl+Insert,
// Shift+Delete) and its own context menu reach the text without that filter.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    // The editor lives in the parent (the grid's viewport) and reports to the host.
    TInplaceEdit(QWidget* parent, TCellEditorHost& host);

    // The editor's own handling of a character that the key-press event let through; Text is
    // inserted when the byte came back unchanged, so that it is exactly what was typed.
    void ApplyChar(char key, char typedKey, const QString& typedText);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    ~TInplaceEdit() override;
    // Above this length the caret stops blinking while the editor has the focus: every blink
    // repaints the whole line, which for a text of megabytes would keep the window busy.
    static constexpr qsizetype kSteadyCaretLength = 100'000;

private:
    void UpdateCaretBlinking();

    TCellEditorHost& host_;
    bool steadyCaret_ = false;
    int savedFlashTime_ = 0;
};
