/*
 * Stores a series' points in fixed-size blocks, each holding the block's X values followed by its
 * Y values. Optional omega blocks, per-point colours and labels are created only when a point
 * first needs them. Prepare makes room for the point at place count_ before it is written.
 * StartRun closes the current run of points, so that Order can merge the runs into an index of
 * stored places in ascending X. Reads by index go through Stored, which needs that index whenever
 * ascending order is asked for and the points are not one rising run; StoredPoint and ForEachSpan
 * read in stored order.
 */
#include "platform/chart/TPointSeries.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Reads the stored places of one run in ascending X: a falling run from its end.
struct TRunReader {
    std::size_t next;
    std::size_t left;
    // +1 for a rising run; -1 for a falling one, which is read from its last point back.
    std::ptrdiff_t step;

    std::uint32_t Take() {
        const auto taken = std::uint32_t(next);
        next += std::size_t(step); // wraps only past the last point read
        --left;
        return taken;
    }
};

// Reads a stretch of an index already in X order.
struct TIndexReader {
    const std::uint32_t* next;
    std::size_t left;

    std::uint32_t Take() {
        --left;
        return *next++;
    }
};

} // namespace

void TPointSeries::Clear() {
    // The blocks the last fill used stay for the refill that usually follows, as a cleared
    // vector keeps its capacity; those left over from an earlier, larger fill go. The X order's
    // room stays only when it was made for the last fill.
    const std::size_t used = (count_ + kBlockMask) >> kBlockShift;
    // used rounds count_ up to whole blocks: a fill of two and a half blocks keeps three blocks,
    // and an empty fill keeps none.
    blocks_.resize(std::min(blocks_.size(), used));
    // Omega blocks stay only when the last fill had omegas; otherwise they all go.
    omegaBlocks_.resize(hasOmega_ ? std::min(omegaBlocks_.size(), used) : 0);
    hasOmega_ = false;
    // clear keeps the capacity for Order to reuse, while assigning an empty vector frees it.
    if (order_.size() == count_) {
        order_.clear();
    } else {
        order_ = {};
    }
    colours_ = {};
    labels_ = {};
    labelTexts_ = {};
    extras_ = false;
    runs_ = {};
    runBegin_ = 0;
    runFalling_ = false;
    count_ = 0;
    // Inverted bounds, lower at +inf and upper at -inf, make Bounds return nothing.
    bounds_ = {kInf, -kInf, kInf, -kInf};
    Notify(true);
}

void TPointSeries::Notify(bool cleared) {
    // notified_ records the change even when no callback is installed.
    notified_ = true;
    if (notify_) {
        notify_(cleared);
    }
}

void TPointSeries::Prepare(bool withOmega, const QString& label, TColor colour) {
    // The new point goes at place count_; a place that is a multiple of the block size opens a new
    // block.
    const bool newBlock = (count_ & kBlockMask) == 0;
    if (newBlock) {
        // The limit is tested only when a block opens, so a series can hold up to kMaxCount points
        // rounded up to a whole block.
        if (count_ >= kMaxCount) {
            throw Exception("Слишком много точек в ряду: больше " + std::to_string(kMaxCount));
        }
        // A block kept by Clear is reused, and one is allocated only when none exists for this
        // place. Its contents are left uninitialised, as readers stop at count_.
        if (blocks_.size() == count_ >> kBlockShift) {
            blocks_.push_back(std::make_unique_for_overwrite<double[]>(2 * kBlockSize));
        }
    }
    if (withOmega && !hasOmega_) {
        // The first point with an omega: the points before it had none.
        hasOmega_ = true;
        // The blocks up to the new point's exist before the fill. The earlier points then get
        // kNoOmega, which OmegaValue also returns for a series without omegas.
        PrepareOmegaBlock();
        for (std::size_t begin = 0; begin < count_; begin += kBlockSize) {
            std::fill_n(omegaBlocks_[begin >> kBlockShift].get(),
                        std::min(kBlockSize, count_ - begin), kNoOmega);
        }
    } else if (hasOmega_ && newBlock) {
        // Later omega blocks are added as the points reach them.
        PrepareOmegaBlock();
    }
    // The first point fixes the uniform colour, and the per-point list is made only when a later
    // colour differs. Example: red, red, blue gives colours_ {red, red} before blue is pushed;
    // every later point is then pushed too.
    if (count_ == 0) {
        uniformColour_ = colour;
    } else if (colour != uniformColour_ && colours_.empty()) {
        colours_.assign(count_, uniformColour_);
    }
    if (!colours_.empty()) {
        colours_.push_back(colour);
    }
    // labels_ holds 1-based places in labelTexts_, with 0 meaning no label, so the earlier points
    // get 0 when the first label appears. A repeated text is stored again.
    if (!label.isEmpty() && labels_.empty()) {
        labels_.assign(count_, 0);
    }
    if (!label.isEmpty()) {
        labelTexts_.push_back(label);
        labels_.push_back(std::uint32_t(labelTexts_.size()));
    } else if (!labels_.empty()) {
        labels_.push_back(0);
    }
    extras_ = !colours_.empty() || !labels_.empty();
}

void TPointSeries::PrepareOmegaBlock() {
    // Omega blocks kept by Clear are reused, so the loop only adds those still missing up to the
    // block of place count_.
    while (omegaBlocks_.size() <= count_ >> kBlockShift) {
        omegaBlocks_.push_back(std::make_unique_for_overwrite<float[]>(kBlockSize));
    }
}

void TPointSeries::StartRun() {
    // The closed run ends before the next point, and the new run starts out as rising.
    runs_.push_back({runBegin_, count_, runFalling_});
    runBegin_ = count_;
    runFalling_ = false;
}

// ---- Reading -------------------------------------------------------------------------------

bool TPointSeries::Ordered() const {
    // An index counts only when made for exactly the current count, so any point added since
    // leaves it unusable.
    return xOrder_ == TChartListOrder::loNone || InOneRisingRun() || order_.size() == count_;
}

std::size_t TPointSeries::Stored(std::size_t index) const {
    if (index >= count_) {
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
    // No index is needed when order is not asked for or the points already rise in storage.
    if (xOrder_ == TChartListOrder::loNone || InOneRisingRun()) {
        return index;
    }
    // Order must be called after the last point is added before reading by index in ascending
    // order.
    if (order_.size() != count_) {
        throw Exception("Точки ряда не упорядочены по X");
    }
    return order_[index];
}

double TPointSeries::XValue(std::size_t index) const {
    return X(Stored(index));
}

double TPointSeries::YValue(std::size_t index) const {
    const std::size_t stored = Stored(index);
    // Y values sit in the second half of a block, kBlockSize places after the X values.
    return blocks_[stored >> kBlockShift][kBlockSize + (stored & kBlockMask)];
}

TColor TPointSeries::ValueColor(std::size_t index) const {
    const std::size_t stored = Stored(index);
    return colours_.empty() ? uniformColour_ : colours_[stored];
}

QString TPointSeries::Label(std::size_t index) const {
    const std::size_t stored = Stored(index);
    return labels_.empty() || labels_[stored] == 0 ? QString() : labelTexts_[labels_[stored] - 1];
}

float TPointSeries::OmegaValue(std::size_t index) const {
    const std::size_t stored = Stored(index);
    return hasOmega_ ? omegaBlocks_[stored >> kBlockShift][stored & kBlockMask] : kNoOmega;
}

TPointSeries::TStoredPoint TPointSeries::StoredPoint(std::size_t stored) const {
    if (stored >= count_) {
        throw Exception("List index out of bounds (" + std::to_string(stored) + ")");
    }
    const double* const block = blocks_[stored >> kBlockShift].get();
    const std::size_t offset = stored & kBlockMask;
    return {block[offset], block[kBlockSize + offset],
            hasOmega_ ? omegaBlocks_[stored >> kBlockShift][offset] : kNoOmega};
}

std::optional<TPointSeries::TBounds> TPointSeries::Bounds() const {
    // The negated comparison also gives nothing when a bound is NaN.
    if (!(bounds_.xMin <= bounds_.xMax)) {
        return std::nullopt;
    }
    return bounds_;
}

void TPointSeries::ForEachSpan(const std::function<void(const TSpan&)>& visit) const {
    // Each span is one block, and only the last may hold fewer than kBlockSize points: with two
    // and a half blocks of points, the third span has half a block.
    for (std::size_t begin = 0; begin < count_; begin += kBlockSize) {
        const double* x = blocks_[begin >> kBlockShift].get();
        const float* omega = hasOmega_ ? omegaBlocks_[begin >> kBlockShift].get() : nullptr;
        // colours_ is one list over all points, unlike the block-local X, Y and omega, so it is
        // offset to the block's first point.
        const TColor* colours = colours_.empty() ? nullptr : colours_.data() + begin;
        visit({x, x + kBlockSize, omega, colours, uniformColour_,
               std::min(kBlockSize, count_ - begin)});
    }
}

void TPointSeries::SetXValuesOrder(TChartListOrder order) {
    xOrder_ = order;
    // An index made under the earlier setting is dropped, so Ordered and Stored decide afresh.
    order_ = {};
}

// ---- Ordering ------------------------------------------------------------------------------

namespace {

// Writes the stored places of two sequences in ascending X, the first winning ties.
template <class A, class B, class XOf>
std::uint32_t* Merge(A a, B b, std::uint32_t* out, const XOf& x) {
    // Each side's current point and its X are held in locals, so every X is read once. When one
    // side runs out, the other's held point is written before the loops below copy the rest.
    if (a.left != 0 && b.left != 0) {
        std::uint32_t pa = a.Take();
        std::uint32_t pb = b.Take();
        double xa = x(pa);
        double xb = x(pb);
        for (;;) {
            // A NaN X makes this comparison false, so the point from a is written first.
            if (xb < xa) {
                *out++ = pb;
                if (b.left == 0) {
                    *out++ = pa;
                    break;
                }
                pb = b.Take();
                xb = x(pb);
            } else {
                *out++ = pa;
                if (a.left == 0) {
                    *out++ = pb;
                    break;
                }
                pa = a.Take();
                xa = x(pa);
            }
        }
    }
    while (a.left != 0) {
        *out++ = a.Take();
    }
    while (b.left != 0) {
        *out++ = b.Take();
    }
    return out;
}

} // namespace

void TPointSeries::Order() {
    if (Ordered()) {
        return;
    }
    const auto x = [this](std::uint32_t stored) {
        return X(stored);
    };
    const auto reader = [](const TRun& run) {
        return run.falling ? TRunReader{run.end - 1, run.end - run.begin, -1}
                           : TRunReader{run.begin, run.end - run.begin, 1};
    };
    // A copy with the still open run appended, so runs_ and the run being filled are left as they
    // are and points can still be added.
    std::vector<TRun> runs = runs_;
    runs.push_back({runBegin_, count_, runFalling_});

    // The first pass merges neighbouring runs pairwise straight from the storage; each pass
    // after it merges neighbouring stretches of the index it made, until one is left. A run
    // or stretch left over is merged with nothing, which turns a falling run around.
    std::vector<std::uint32_t> order = std::move(order_);
    // Taking order_'s buffer keeps the capacity that Clear preserved.
    order.resize(count_);
    std::vector<std::size_t> ends; // of the stretches in order
    std::uint32_t* out = order.data();
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        // The empty partner starts and ends at the last run's end, so Merge copies that run alone
        // in ascending X.
        const TRun none{runs[i].end, runs[i].end, false};
        out = Merge(reader(runs[i]), reader(i + 1 < runs.size() ? runs[i + 1] : none), out, x);
        // ends holds the cumulative end of each stretch: runs of 3, 4 and 2 points give stretches
        // ending at 7 and 9.
        ends.push_back(std::size_t(out - order.data()));
    }
    std::vector<std::uint32_t> spare;
    // Each pass halves the number of stretches, rounding up: five runs give three stretches, then
    // two, then one.
    while (ends.size() > 1) {
        spare.resize(count_);
        std::vector<std::size_t> merged;
        out = spare.data();
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            const std::size_t begin = i == 0 ? 0 : ends[i - 1];
            const std::size_t middle = ends[i];
            // A stretch left without a partner gets end equal to middle, so its partner is empty.
            const std::size_t end = i + 1 < ends.size() ? ends[i + 1] : middle;
            out = Merge(TIndexReader{order.data() + begin, middle - begin},
                        TIndexReader{order.data() + middle, end - middle}, out, x);
            merged.push_back(end);
        }
        // The swap makes the merged index current and keeps the old buffer as the next pass's
        // spare.
        std::swap(order, spare);
        ends = std::move(merged);
    }
    order_ = std::move(order);
}

// ---- Stored settings -----------------------------------------------------------------------

const TSettingTable& TPointSeries::Settings() const {
    using S = TSettingsOf<TPointSeries>;
    // Built on the first call and shared by every series; the setters name members, so the table
    // holds no state of one series.
    static const TSettingTable settings{
        {"SeriesColor", S::Set(&TPointSeries::seriesColor_, TSettingValue::Color)},
        // Value labels at the points are not drawn by this chart.
        {"Marks.Visible", S::Only(false)},
        {"Marks.ArrowLength", S::Check([](const QJsonValue& value) {
             // A negative arrow length is rejected through Invalid; any other integer passes, with
             // no member to receive it.
             if (TSettingValue::Int(value) < 0) {
                 TSettingValue::Invalid();
             }
         })},
        {"Pointer.Visible", S::Set(&TPointSeries::pointerVisible_, TSettingValue::Bool)},
        {"Pointer.Style", S::Only("psSmallDot")},
        {"Pointer.InflateMargins", S::Set(&TPointSeries::inflateMargins_, TSettingValue::Bool)},
        // Names for the values, shown nowhere.
        {"XValues.Name", S::Check(TSettingValue::String)},
        {"YValues.Name", S::Check(TSettingValue::String)},
        {"XValues.Order", S::Set(&TPointSeries::SetXValuesOrder,
                                 [](const QJsonValue& value) {
                                     // Whatever OneOf gives other than loNone maps to loAscending,
                                     // and SetXValuesOrder then drops any index made before.
                                     return TSettingValue::OneOf(
                                                value, {"loNone", "loAscending"}) == u"loNone"
                                                ? TChartListOrder::loNone
                                                : TChartListOrder::loAscending;
                                 })},
        {"YValues.Order", S::Only("loNone")},
        {"XValues.Multiplier", S::Only(1)},
        {"YValues.Multiplier", S::Only(1)},
        {"XValues.DateTime", S::Only(false)},
        {"YValues.DateTime", S::Only(false)},
    };
    return settings;
}
