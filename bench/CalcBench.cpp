/*
 * Times the curve computation with Google Benchmark: sampling into a vector, a plain reference
 * loop for comparison, the whole calculate command against in-memory tables, and the sample count
 * that decides whether a run is refused. Each benchmark reports its point count, and
 * SetPointCounters turns that into a per-point time.
 */
#include "bench/BenchCurve.h"
#include "calc/BoundaryCurve.h"
#include "calc/CalculateCommand.h"
#include "support/ReferenceCurve.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

void SetPointCounters(benchmark::State& state, std::size_t points) {
    state.counters["points"] = double(points);
    // kIsRate divides by the elapsed time and kInvert inverts the result, giving seconds per
    // (points × iterations × 1e-9), i.e. nanoseconds per point: 10 000 000 points in 0,05 s for
    // one iteration give 5.
    state.counters["ns_per_point"] =
        benchmark::Counter(double(points) * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Sample(benchmark::State& state) {
    const TCurveParameters parameters = CurveParametersFor(std::uint64_t(state.range(0)));
    std::vector<TCurvePoint> points;
    // Reserved before timing, so the measured loop never pays for the vector's growth.
    points.reserve(std::size_t(state.range(0)));
    for (auto _ : state) {
        // clear keeps the capacity, so every iteration appends into the same memory.
        points.clear();
        SampleBoundaryCurve(parameters, [&](const TCurvePoint& point) { points.push_back(point); });
        benchmark::DoNotOptimize(points.data());
    }
    // Uses the last iteration's size, which is the same for every iteration because the parameters
    // are fixed.
    SetPointCounters(state, points.size());
}
BENCHMARK(BM_Sample)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The tests' independent reference loop, appending the same way: the sampling's sink
// interface and overflow check against a plain loop that rounds through memory.
void BM_SampleReference(benchmark::State& state) {
    const TCurveParameters parameters = CurveParametersFor(std::uint64_t(state.range(0)));
    std::vector<TCurvePoint> points;
    points.reserve(std::size_t(state.range(0)));
    for (auto _ : state) {
        points.clear();
        for (float omega = -parameters.OmegaMax; omega < parameters.OmegaMax;
             omega = ReferenceSingle(omega + parameters.Step)) {
            const TReferencePoint point = ReferenceCurvePoint(omega);
            points.push_back({point.x, point.y});
        }
        benchmark::DoNotOptimize(points.data());
    }
    SetPointCounters(state, points.size());
}
BENCHMARK(BM_SampleReference)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The two tables and a series in memory.
class MemoryTarget : public TCalculateTarget {
public:
    std::array<std::array<std::string, 8>, 2> cells;
    std::vector<TCurvePoint> points;

    // The column is ignored: the grid and the row alone pick the cell.
    std::string ReadCell(TGridId grid, int, int row) override { return Cell(grid, row); }
    void WriteCell(TGridId grid, int, int row, const std::string& text) override {
        Cell(grid, row) = text;
    }
    void EmptySeries() override { points.clear(); }
    void AddPoint(const TCurvePoint& point, const std::string&, TColor) override {
        points.push_back(point);
    }

private:
    std::string& Cell(TGridId grid, int row) {
        // Any grid other than StringGrid1 maps to the second table, and row must lie in 0..7.
        return cells[grid == TGridId::StringGrid1 ? 0 : 1][std::size_t(row)];
    }
};

void BM_Calculate(benchmark::State& state) {
    MemoryTarget target;
    for (auto _ : state) {
        // Emptying the tables is kept out of the timing, so every run starts from the same empty
        // cells.
        state.PauseTiming();
        target.cells = {};
        state.ResumeTiming();
        RunCalculateCommand(target);
        benchmark::DoNotOptimize(target.points.data());
    }
    // The argument states the point count the default run must give, 1200.
    if (target.points.size() != std::size_t(state.range(0))) {
        state.SkipWithError("the default run did not give the expected number of points");
    }
    SetPointCounters(state, target.points.size());
}
BENCHMARK(BM_Calculate)->Arg(1200)->Unit(benchmark::kMicrosecond);

// Deciding whether a 10 000 000-point run is allowed, next to sampling it (BM_Sample).
void BM_Refusal(benchmark::State& state) {
    const std::uint64_t points = std::uint64_t(state.range(0));
    const TCurveParameters parameters = CurveParametersFor(points);
    std::uint64_t counted = 0;
    for (auto _ : state) {
        // Returns kMaxCurvePoints + 1 when the run would be larger; 10 000 000 points is the case
        // measured here.
        counted = CountBoundaryCurveSamples(parameters, kMaxCurvePoints);
        benchmark::DoNotOptimize(counted);
    }
    state.counters["points"] = double(counted);
}
BENCHMARK(BM_Refusal)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
