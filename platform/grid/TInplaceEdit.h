#pragma once

#include "platform/grid/GridNavigation.h"
#include "platform/grid/TTypedChar.h"

#include <QLineEdit>
#include <QModelIndex>
#include <QPoint>
#include <optional>

class TGridModel;

// The cell editor of a grid: a frameless line edit laid over the current cell. While it edits a
// cell it stores its text into the grid's model at every change, and shows what the program
// writes there. Every character typed into it is handed on (CharTyped) for the grid's
// key-press event to judge, and comes back through ApplyChar if it passes; only the editing keys
// that type no character (caret movement, Delete, Shift+Insert, Ctrl+Insert, Shift+Delete) and
// its own context menu reach the text without that filter. The keys that move the current cell
// or the focus are reported, not acted on.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    TInplaceEdit(QWidget* parent, TGridModel& model);
    ~TInplaceEdit() override;

    // Takes the cell's text, whole selected, and names itself by the cell's row label.
    void Edit(QPoint cell);
    // Stops storing into the cell; what it holds is stored already.
    void Finish();
    std::optional<QPoint> EditedCell() const { return cell_; }

    // The editor's own handling of a character that the key-press event let through; Text is
    // inserted when the byte came back unchanged, so that it is exactly what was typed.
    void ApplyChar(char key, char typedKey, const QString& typedText);

    // Above this length the caret stops blinking while the editor has the focus: every blink
    // repaints the whole line, which for a text of megabytes would keep the window busy.
    static constexpr qsizetype kSteadyCaretLength = 100'000;

signals:
    void CharTyped(const TTypedChar& typed);
    void MoveKeyPressed(TGridMove move);
    // Tab or Shift+Tab: the focus leaves the grid, not only the editor.
    void TabPressed(bool forward);
    void FocusLost(Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void StoreText();
    void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void UpdateCaretBlinking();

    TGridModel& model_;
    std::optional<QPoint> cell_;
    bool storing_ = false;
    bool steadyCaret_ = false;
    int savedFlashTime_ = 0;
};
