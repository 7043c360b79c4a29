#ifdef DPARTITION_BENCH_GUI

#include "bench/BenchCurve.h"
#include "calc/BoundaryCurve.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartPicture.h"
#include "platform/chart/TPointSeries.h"
#include "platform/chart/TPointsCsvWriter.h"
#include "platform/system/TOutputFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Saving the points as the menu does: a new file beside the target, the rows a mebibyte per
// write, and the file put in place (flushed to the disk) at the end.
void BM_SaveCsv(benchmark::State& state) {
    TPointSeries series;
    SampleBoundaryCurve(CurveParametersFor(std::uint64_t(state.range(0))),
                        [&](const TCurvePoint& point) {
                            series.AddXY(point.X, point.Y, point.Omega, QString(), clGreen);
                        });
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D-razbienie.csv"));
    for (auto _ : state) {
        TOutputFile file(path);
        TPointsCsvWriter::Write(
            series, [&file](const char* data, std::size_t size) { file.Write(data, size); });
        file.Commit();
    }
    state.counters["points"] = double(series.Count());
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_SaveCsv)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The picture of the default run (1200 points) and of a run of Step 0,000001 with as large an
// OmegaMax as gives at most 10^7 points, at the stored chart size: the time to draw and encode
// it, and the file's size. Formats: 0 PNG, 1 PDF, 2 SVG.
void BM_SavePicture(benchmark::State& state) {
    const auto points = std::uint64_t(state.range(0));
    const TCurveParameters parameters =
        points <= 1200 ? TCurveParameters{0.01f, 6.0f}
                       : TCurveParameters{1e-6f, LargestOmegaMax(1e-6f, points)};
    const auto format = TChartPicture::TFormat(state.range(1));
    const auto formats = TChartPicture::Formats();
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) {
        state.SkipWithError("not built");
        return;
    }
    TChart chart;
    chart.resize(609, 425);
    chart.SetTitleText({QStringLiteral("D разбиение")});
    TPointSeries& series = chart.AddSeries();
    SampleBoundaryCurve(parameters, [&](const TCurvePoint& point) {
        series.AddXY(point.X, point.Y, point.Omega, QString(), clGreen);
    });
    QByteArray bytes;
    for (auto _ : state) {
        bytes = TChartPicture::Encode(chart, format);
    }
    state.counters["points"] = double(series.Count());
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_SavePicture)
    ->ArgsProduct({{1200, 10'000'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

#endif
