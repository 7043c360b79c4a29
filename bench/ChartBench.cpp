#ifdef DPARTITION_BENCH_GUI

#include "bench/AllocationCounter.h"
#include "bench/BenchCurve.h"
#include "calc/BoundaryCurve.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TSampleIndex.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

const QSize kChartSize(609, 425);

// A chart of the stored size holding the first count points of the curve.
std::unique_ptr<TChart> MakeChart(std::size_t count) {
    auto chart = std::make_unique<TChart>();
    chart->resize(kChartSize);
    chart->SetTitleText({QStringLiteral("D разбиение")});
    TPointSeries& series = chart->AddSeries();
    SampleBoundaryCurve(CurveParametersFor(count), [&](const TCurvePoint& point) {
        series.AddXY(point.X, point.Y, point.Omega, QString(), clGreen);
    });
    return chart;
}

// A quarter of each axis of the fitted view, around the middle of the curve.
TChartRange QuarterView(const TChart& chart) {
    const TChartRange all = chart.View();
    const double w = (all.xHi - all.xLo) / 4, h = (all.yHi - all.yLo) / 4;
    const double cx = (all.xLo + all.xHi) / 2, cy = (all.yLo + all.yHi) / 2;
    return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
}

// What the calculation does: empty the series and add each sampled point; then the X order
// that the readers by index use is derived.
void BM_SeriesFill(benchmark::State& state) {
    const TCurveParameters parameters = CurveParametersFor(std::uint64_t(state.range(0)));
    const auto fill = [&](TPointSeries& series) {
        series.Clear();
        SampleBoundaryCurve(parameters, [&](const TCurvePoint& point) {
            series.AddXY(point.X, point.Y, point.Omega, QString(), clGreen);
        });
        series.Order();
        benchmark::DoNotOptimize(series.XValue(0));
    };
    // Memory: everything a fresh series holds at its peak, ordering included.
    double peakPerPoint = 0;
    {
        const std::size_t before = AllocatedBytes();
        ResetPeakAllocatedBytes();
        TPointSeries fresh;
        fill(fresh);
        peakPerPoint = double(PeakAllocatedBytes() - before) / double(fresh.Count());
    }
    TPointSeries series;
    for (auto _ : state) {
        fill(series);
    }
    state.counters["points"] = double(series.Count());
    state.counters["peak_bytes_per_point"] = peakPerPoint;
}
BENCHMARK(BM_SeriesFill)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The floor of any repaint: every point's X and Y read once from the series' own storage, as
// the repaint reads them, and folded into sums the compiler must keep. Four sums a column, in
// registers, so that the additions' latency does not set the pace instead of the memory.
void BM_ReadPoints(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    const TPointSeries& series = chart->Series(0);
    for (auto _ : state) {
        double total = 0;
        series.ForEachSpan([&](const TPointSeries::TSpan& span) {
            double x0 = 0, x1 = 0, x2 = 0, x3 = 0, y0 = 0, y1 = 0, y2 = 0, y3 = 0;
            std::size_t i = 0;
            for (; i + 4 <= span.count; i += 4) {
                x0 += span.x[i], x1 += span.x[i + 1], x2 += span.x[i + 2], x3 += span.x[i + 3];
                y0 += span.y[i], y1 += span.y[i + 1], y2 += span.y[i + 2], y3 += span.y[i + 3];
            }
            for (; i < span.count; ++i) {
                x0 += span.x[i], y0 += span.y[i];
            }
            total += x0 + x1 + x2 + x3 + y0 + y1 + y2 + y3;
        });
        benchmark::DoNotOptimize(total);
    }
    state.counters["points"] = double(series.Count());
}
BENCHMARK(BM_ReadPoints)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// A full redraw of the chart image: background, grid, points, axes, labels and title.
void BM_ChartRepaint(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart->Render(kChartSize, 1.0));
    }
}
BENCHMARK(BM_ChartRepaint)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same with the curve's hatching on.
void BM_ChartRepaintHatched(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    chart->SetHatching(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart->Render(kChartSize, 1.0));
    }
}
BENCHMARK(BM_ChartRepaintHatched)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same at a zoomed view: most points fall outside and cost only their bounds test.
void BM_ChartZoomFrame(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    chart->SetView(QuarterView(*chart));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart->Render(kChartSize, 1.0));
    }
}
BENCHMARK(BM_ChartZoomFrame)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// One query of the readout at 10^7 points: the sample nearest to the pointer within five
// pixels, with the pointer on the curve or a few pixels beside it, at a thousand places along
// it. The index is built once, on first use as in the chart; its build time and size are
// counters of their own.
void BM_NearestSample(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    const TPointSeries& series = chart->Series(0);
    const TChartLayout layout = chart->Layout();
    const std::size_t before = AllocatedBytes();
    const auto start = std::chrono::steady_clock::now();
    const TSampleIndex index(series);
    const std::chrono::duration<double, std::milli> build =
        std::chrono::steady_clock::now() - start;
    const double bytes = double(AllocatedBytes() - before);

    std::vector<QPointF> pointers;
    for (std::size_t i = 0; i < 1000; ++i) {
        const auto point = series.StoredPoint(i * series.Count() / 1000);
        const QPointF at(layout.horizontal.ToPixel(point.x), layout.vertical.ToPixel(point.y));
        pointers.push_back(at + QPointF(i % 3 == 0 ? 0.0 : 3.0, i % 2 == 0 ? 0.0 : -2.0));
    }
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto nearest = index.Nearest(series, layout, pointers[next], TChart::kSampleRadius);
        found += nearest.has_value();
        benchmark::DoNotOptimize(nearest);
        next = (next + 1) % pointers.size();
    }
    state.counters["build_ms"] = build.count();
    state.counters["index_bytes_per_point"] = bytes / double(series.Count());
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_NearestSample)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// One wheel notch on a shown chart up to the finished repaint of the widget: event, new view,
// new image, and the copy to the window's backing store.
void BM_ChartWheelStep(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    chart->show();
    QApplication::processEvents();
    const QPointF pointer(300, 200);
    int delta = 120;
    for (auto _ : state) {
        QWheelEvent wheel(pointer, chart->mapToGlobal(pointer), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart.get(), &wheel);
        chart->repaint();
        delta = -delta;
    }
}
BENCHMARK(BM_ChartWheelStep)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One mouse move of a middle-button pan up to the finished repaint.
void BM_ChartPanStep(benchmark::State& state) {
    const auto chart = MakeChart(std::size_t(state.range(0)));
    chart->SetView(QuarterView(*chart));
    chart->show();
    QApplication::processEvents();
    const QPointF start(300, 200);
    QMouseEvent press(QEvent::MouseButtonPress, start, chart->mapToGlobal(start), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(chart.get(), &press);
    int step = 0;
    for (auto _ : state) {
        const QPointF to = start + QPointF(10 + step % 40, 5 + step % 20);
        QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton,
                         Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(chart.get(), &move);
        chart->repaint();
        ++step;
    }
}
BENCHMARK(BM_ChartPanStep)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

#endif
