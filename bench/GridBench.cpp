#ifdef DPARTITION_BENCH_GUI

#include "platform/grid/TInplaceEdit.h"
#include "platform/grid/TStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <limits>

namespace {

// A paste of state.range(0) characters: digits, as a user would paste a long number.
QString LongText(benchmark::State& state) {
    QString text;
    text.reserve(state.range(0));
    while (text.size() < state.range(0)) {
        text += QLatin1String("0123456789");
    }
    text.truncate(state.range(0));
    return text;
}

// The parameter table as the window shows it, focused, its value cell holding the text.
struct TGridWindow {
    explicit TGridWindow(const QString& text) {
        window.resize(300, 200);
        grid = new TStringGrid(&window);
        grid->setGeometry(0, 0, 233, 120);
        grid->SetColCount(2);
        grid->SetRowCount(3);
        grid->SetDefaultColWidth(100);
        grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing});
        grid->SetCell(1, 1, text);
        window.show();
        grid->setFocus();
        QApplication::processEvents();
    }

    void Key(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    // What the screen would show: the grid with the editor on it, drawn now.
    void Repaint() {
        grid->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }

    QWidget window;
    TStringGrid* grid = nullptr;
    QImage image{233, 120, QImage::Format_ARGB32_Premultiplied};
};

// One digit typed at the end of the open editor's text, with the repaint that follows it.
void BM_GridKeystroke(benchmark::State& state) {
    TGridWindow window(LongText(state));
    window.Key(Qt::Key_F2, QString());
    window.Key(Qt::Key_End, QString());
    for (auto _ : state) {
        window.Key(Qt::Key_5, QStringLiteral("5"));
        window.Repaint();
    }
    state.counters["cell_chars"] = double(window.grid->Cell(1, 1).size());
}
BENCHMARK(BM_GridKeystroke)
    ->Arg(1'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The same keystroke and repaint in a bare line edit of the editor's size: what Qt's line
// edit costs by itself with that text, the floor under BM_GridKeystroke.
void BM_LineEditKeystroke(benchmark::State& state) {
    QWidget window;
    window.resize(300, 200);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 100, 24);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(LongText(state));
    window.show();
    edit->setFocus();
    edit->end(false);
    QApplication::processEvents();
    QImage image(100, 24, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(edit, &press);
        edit->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LineEditKeystroke)
    ->Arg(1'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The table repainted with the editor closed: the long cell is drawn by the grid.
void BM_GridRepaint(benchmark::State& state) {
    TGridWindow window(LongText(state));
    for (auto _ : state) {
        window.Repaint();
    }
}
BENCHMARK(BM_GridRepaint)->Arg(1'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// Shift+Insert of the whole text into the open editor, replacing what it holds.
void BM_GridPaste(benchmark::State& state) {
    const QString text = LongText(state);
    QApplication::clipboard()->setText(text);
    TGridWindow window(QStringLiteral("7"));
    for (auto _ : state) {
        window.grid->SetEditorMode(false);
        window.Key(Qt::Key_F2, QString());
        window.Key(Qt::Key_Insert, QString(), Qt::ShiftModifier);
        window.Repaint();
    }
    state.counters["cell_chars"] = double(window.grid->Cell(1, 1).size());
}
BENCHMARK(BM_GridPaste)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#endif
