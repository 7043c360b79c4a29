#include "platform/chart/TPointSeries.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Reads one run in ascending X: a falling run from its end.
struct TReader {
    std::size_t next; // index of the next point
    std::size_t left; // points not yet read
    bool falling;

    // Points readable in the current block.
    std::size_t Stretch() const {
        const std::size_t offset = next & TPointSeries::kBlockMask;
        return std::min(left, falling ? offset + 1 : TPointSeries::kBlockSize - offset);
    }
    std::ptrdiff_t Step() const { return falling ? -1 : 1; }
};

} // namespace

void TPointSeries::Clear() {
    // The blocks stay for the refill that usually follows, as a cleared vector keeps its
    // capacity; the first read gives back what the new points do not use.
    colours_ = {};
    labels_ = {};
    labelTexts_ = {};
    extras_ = false;
    runs_ = {};
    runBegin_ = 0;
    runFalling_ = false;
    count_ = 0;
    bounds_ = {kInf, -kInf, kInf, -kInf};
    Notify(true);
}

void TPointSeries::Notify(bool cleared) {
    notified_ = true;
    if (notify_) {
        notify_(cleared);
    }
}

void TPointSeries::Prepare(const QString& label, TColor colour) {
    if ((count_ & kBlockMask) == 0 && blocks_.size() == count_ >> kBlockShift) {
        blocks_.push_back(std::make_unique_for_overwrite<double[]>(2 * kBlockSize));
    }
    if (count_ == 0) {
        uniformColour_ = colour;
    } else if (colour != uniformColour_ && colours_.empty()) {
        colours_.assign(count_, uniformColour_);
    }
    if (!colours_.empty()) {
        colours_.push_back(colour);
    }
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

void TPointSeries::StartRun() {
    runs_.push_back({runBegin_, count_, runFalling_});
    runBegin_ = count_;
    runFalling_ = false;
}

void TPointSeries::CheckIndex(std::size_t index) const {
    if (index >= count_) {
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
}

double TPointSeries::XValue(std::size_t index) {
    CheckIndex(index);
    Order();
    return blocks_[index >> kBlockShift][index & kBlockMask];
}

double TPointSeries::YValue(std::size_t index) {
    CheckIndex(index);
    Order();
    return blocks_[index >> kBlockShift][kBlockSize + (index & kBlockMask)];
}

TColor TPointSeries::ValueColor(std::size_t index) {
    CheckIndex(index);
    Order();
    return colours_.empty() ? uniformColour_ : colours_[index];
}

QString TPointSeries::Label(std::size_t index) {
    CheckIndex(index);
    Order();
    return labels_.empty() || labels_[index] == 0 ? QString() : labelTexts_[labels_[index] - 1];
}

std::optional<TPointSeries::TBounds> TPointSeries::Bounds() const {
    if (!(bounds_.xMin <= bounds_.xMax)) {
        return std::nullopt;
    }
    return bounds_;
}

void TPointSeries::ForEachSpan(const std::function<void(const TSpan&)>& visit) {
    Order();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const double* x = blocks_[b].get();
        const TColor* colours = colours_.empty() ? nullptr : colours_.data() + b * kBlockSize;
        visit({x, x + kBlockSize, colours, uniformColour_,
               std::min(kBlockSize, count_ - b * kBlockSize)});
    }
}

void TPointSeries::SetXValuesOrder(TChartListOrder order) {
    // Points added while the order was ascending keep it.
    Order();
    xOrder_ = order;
}

// ---- Ordering ------------------------------------------------------------------------------

void TPointSeries::Order() {
    blocks_.resize((count_ + kBlockMask) >> kBlockShift); // what a Clear left over
    if ((runs_.empty() && !runFalling_) || xOrder_ == TChartListOrder::loNone) {
        return;
    }
    // Each pass merges neighbouring runs pairwise into new blocks; a run left over is merged
    // with nothing, which turns a falling one around.
    std::vector<TRun> runs = std::move(runs_);
    runs.push_back({runBegin_, count_, runFalling_});
    Blocks spare;
    const bool extras = !colours_.empty() || !labels_.empty();
    while (runs.size() > 1 || runs.front().falling) {
        TPass pass;
        pass.blocks.reserve(blocks_.size());
        pass.taken.assign(blocks_.size(), 0);
        pass.colours.reserve(colours_.empty() ? 0 : count_);
        pass.labels.reserve(labels_.empty() ? 0 : count_);
        std::vector<TRun> merged;
        for (std::size_t i = 0; i < runs.size(); i += 2) {
            const TRun none{runs[i].end, runs[i].end, false};
            const TRun& b = i + 1 < runs.size() ? runs[i + 1] : none;
            if (extras) {
                Merge<true>(runs[i], b, pass, spare);
            } else {
                Merge<false>(runs[i], b, pass, spare);
            }
            merged.push_back({runs[i].begin, b.end, false});
        }
        blocks_ = std::move(pass.blocks);
        if (!colours_.empty()) {
            colours_ = std::move(pass.colours);
        }
        if (!labels_.empty()) {
            labels_ = std::move(pass.labels);
        }
        runs = std::move(merged);
    }
    runs_ = {};
    runBegin_ = 0;
    runFalling_ = false;
    lastX_ = blocks_[(count_ - 1) >> kBlockShift][(count_ - 1) & kBlockMask];
}

// Merges two runs into the pass's blocks, the first run winning ties. A block goes to spare
// once all of its points are read, and the output takes its blocks from spare first: the merge
// needs hardly more memory than the points themselves. kExtras: colours or labels go along.
template <bool kExtras>
void TPointSeries::Merge(const TRun& runA, const TRun& runB, TPass& pass, Blocks& spare) {
    TReader a{runA.falling ? runA.end - 1 : runA.begin, runA.end - runA.begin, runA.falling};
    TReader b{runB.falling ? runB.end - 1 : runB.begin, runB.end - runB.begin, runB.falling};
    const auto at = [this](const TReader& reader) {
        return blocks_[reader.next >> kBlockShift].get() + (reader.next & kBlockMask);
    };
    // Moves a reader on past n points, and lets go of its block once every point is read.
    const auto advance = [&](TReader& reader, std::size_t n) {
        if (n == 0) {
            return;
        }
        const std::size_t block = reader.next >> kBlockShift;
        pass.taken[block] += std::uint32_t(n);
        if (pass.taken[block] == std::min(kBlockSize, count_ - (block << kBlockShift))) {
            spare.push_back(std::move(blocks_[block]));
        }
        reader.next += std::size_t(reader.Step() * std::ptrdiff_t(n)); // wraps only at the end
        reader.left -= n;
    };
    // The colour and label of the point n further on from where a reader stands.
    const auto extras = [&](const TReader& reader, std::size_t n) {
        if constexpr (kExtras) {
            const std::size_t index = reader.next + std::size_t(reader.Step() * std::ptrdiff_t(n));
            if (!colours_.empty()) {
                pass.colours.push_back(colours_[index]);
            }
            if (!labels_.empty()) {
                pass.labels.push_back(labels_[index]);
            }
        }
    };

    while (a.left != 0 || b.left != 0) {
        const std::size_t offset = pass.count & kBlockMask;
        if (offset == 0 && spare.empty()) {
            pass.blocks.push_back(std::make_unique_for_overwrite<double[]>(2 * kBlockSize));
        } else if (offset == 0) {
            pass.blocks.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        double* const out = pass.blocks.back().get() + offset;
        const std::size_t room = kBlockSize - offset;
        // Points are taken until the output block is full or a run's stretch in its current
        // block may be at its end; then the stretches are looked up again.
        const std::size_t na = a.Stretch();
        const std::size_t nb = b.Stretch();
        std::size_t ta = 0;
        std::size_t tb = 0;
        std::size_t w = 0;
        if (na != 0 && nb != 0) {
            const std::ptrdiff_t sa = a.Step();
            const std::ptrdiff_t sb = b.Step();
            const double* pa = at(a);
            const double* pb = at(b);
            for (const std::size_t n = std::min({room, na, nb}); w < n; ++w) {
                if (*pb < *pa) {
                    out[w] = *pb;
                    out[w + kBlockSize] = pb[kBlockSize];
                    extras(b, tb++);
                    pb += sb;
                } else {
                    out[w] = *pa;
                    out[w + kBlockSize] = pa[kBlockSize];
                    extras(a, ta++);
                    pa += sa;
                }
            }
        } else {
            // One run is done: the rest of the other follows as it is.
            TReader& rest = na != 0 ? a : b;
            const std::ptrdiff_t s = rest.Step();
            const double* p = at(rest);
            for (const std::size_t n = std::min(room, na + nb); w < n; ++w, p += s) {
                out[w] = p[0];
                out[w + kBlockSize] = p[kBlockSize];
                extras(rest, w);
            }
            (na != 0 ? ta : tb) = w;
        }
        advance(a, ta);
        advance(b, tb);
        pass.count += w;
    }
}

// ---- Stored settings -----------------------------------------------------------------------

const TSettingTable& TPointSeries::Settings() const {
    using S = TSettingsOf<TPointSeries>;
    static const TSettingTable settings{
        {"SeriesColor", S::Set(&TPointSeries::seriesColor_, TSettingValue::Color)},
        // Value labels at the points are not drawn by this chart.
        {"Marks.Visible", S::Only(false)},
        {"Marks.ArrowLength", S::Check([](const QJsonValue& value) {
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
