#pragma once

#include "platform/forms/TComponent.h"
#include "rtl/Colors.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// How a series orders its points for the readers by index: in the order they were added, or
// by ascending X with points of equal X in the order they were added.
enum class TChartListOrder { loNone, loAscending };

// The data of one point series of a chart. Points are stored as they come and stay where they
// are: column-wise in blocks, x and y always, the omega each was sampled at once one carries it,
// a colour per point only once two colours differ, a label number only once a label is not
// empty. Blocks, not one growing array, keep the peak near the data's own size: no array is
// ever copied to a larger one.
//
// The X order is derived from the stored points by Order(), as an index, by a stable natural
// merge of the runs that adding the points recorded; the calculation's points form two runs, a
// falling and a rising one, so that is a single pass. Drawing needs no order and reads the
// points as stored; reading never changes the series.
class TPointSeries : public TComponent {
public:
    // Points per block: 2^16 x and y, 1 MiB (and 256 KiB of omega).
    static constexpr std::size_t kBlockShift = 16;
    static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockShift;
    static constexpr std::size_t kBlockMask = kBlockSize - 1;
    // The X order numbers points in 32 bits.
    static constexpr std::size_t kMaxCount = std::size_t(1) << 32;

    void Clear();
    // Inline, for the calculation adds millions of points; what is rare goes to Prepare.
    void AddXY(double x, double y, const QString& label, TColor colour) {
        Add(x, y, kNoOmega, label, colour);
    }
    // A point with the omega it was sampled at, which the series keeps beside it.
    void AddXY(double x, double y, float omega, const QString& label, TColor colour) {
        Add(x, y, omega, label, colour);
    }

    // Derives the X order for the readers by index; quick when it is known already.
    void Order();
    // Whether the readers by index may be used: the points came in X order, the order is
    // loNone, or Order() ran after the last point was added.
    bool Ordered() const;

    std::size_t Count() const { return count_; }
    // Indices count from 0 in the series' order. An index out of range throws Exception, and
    // so does a series that is not Ordered().
    double XValue(std::size_t index) const;
    double YValue(std::size_t index) const;
    TColor ValueColor(std::size_t index) const;
    QString Label(std::size_t index) const;
    // The omega the point was added with: NaN for a point added without one.
    float OmegaValue(std::size_t index) const;
    // Whether any point was added with an omega since the last Clear.
    bool HasOmega() const { return hasOmega_; }

    // A point by its place in the order added (from 0), which needs no X order; omega is NaN
    // for a point added without one. A place out of range throws Exception.
    struct TStoredPoint {
        double x;
        double y;
        float omega;
    };
    TStoredPoint StoredPoint(std::size_t stored) const;

    // The smallest box holding every point whose X and Y are both finite.
    struct TBounds {
        double xMin, xMax, yMin, yMax;
    };
    std::optional<TBounds> Bounds() const;

    // One block's worth of points in the order they were added. omega is null when no point
    // carries one (and NaN for a point added without one among others that do); colours is null
    // when every point has the colour uniformColour.
    struct TSpan {
        const double* x;
        const double* y;
        const float* omega;
        const TColor* colours;
        TColor uniformColour;
        std::size_t count;
    };
    // Visits every point as stored, in the order added, a block at a time; the fast path for
    // drawing and saving.
    void ForEachSpan(const std::function<void(const TSpan&)>& visit) const;

    // Told of every Clear (cleared true) and of the first point added after the owner
    // acknowledged the last notification, so that a fill of any size costs one call.
    using TChangeNotify = std::function<void(bool cleared)>;
    void SetChangeNotify(TChangeNotify notify) {
        notify_ = std::move(notify);
        notified_ = false;
    }
    void AcknowledgeChange() { notified_ = false; }

    // Stored settings.
    TColor SeriesColor() const { return seriesColor_; }
    bool PointerVisible() const { return pointerVisible_; }
    bool InflateMargins() const { return inflateMargins_; }
    TChartListOrder XValuesOrder() const { return xOrder_; }
    void SetXValuesOrder(TChartListOrder order);

    const TSettingTable& Settings() const override;

private:
    using Blocks = std::vector<std::unique_ptr<double[]>>; // x, then y kBlockSize further on
    using OmegaBlocks = std::vector<std::unique_ptr<float[]>>;
    static constexpr float kNoOmega = std::numeric_limits<float>::quiet_NaN();
    // A stretch of stored points that is either non-decreasing or strictly falling in X; read
    // backwards, a strictly falling run is its own stable order.
    struct TRun {
        std::size_t begin, end;
        bool falling;
    };

    // omega is NaN for a point without one.
    void Add(double x, double y, float omega, const QString& label, TColor colour) {
        const std::size_t offset = count_ & kBlockMask;
        const bool withOmega = !std::isnan(omega);
        if (offset == 0 || colour != uniformColour_ || !label.isEmpty() || extras_ ||
            withOmega != hasOmega_) {
            Prepare(withOmega, label, colour);
        }
        double* const block = blocks_[count_ >> kBlockShift].get();
        block[offset] = x;
        block[kBlockSize + offset] = y;
        if (hasOmega_) {
            omegaBlocks_[count_ >> kBlockShift][offset] = omega;
        }
        if (count_ != 0) {
            // A run goes on while each step goes its way; its second point sets the way.
            const bool down = x < lastX_;
            if (count_ == runBegin_ + 1) {
                runFalling_ = down;
            } else if (down != runFalling_) {
                StartRun();
            }
        }
        lastX_ = x;
        if (std::isfinite(x) && std::isfinite(y)) {
            bounds_.xMin = std::min(bounds_.xMin, x);
            bounds_.xMax = std::max(bounds_.xMax, x);
            bounds_.yMin = std::min(bounds_.yMin, y);
            bounds_.yMax = std::max(bounds_.yMax, y);
        }
        ++count_;
        if (!notified_) {
            Notify(false);
        }
    }
    // Before a point that starts a block, the series or a colour, label or omega column, or
    // that goes into a colour or label column, or whose omega differs in kind from the last.
    void Prepare(bool withOmega, const QString& label, TColor colour);
    // Room in the omega column for the block the next point goes into.
    void PrepareOmegaBlock();
    void StartRun();
    void Notify(bool cleared);
    // The stored place of the point at index in the series' order.
    std::size_t Stored(std::size_t index) const;
    double X(std::size_t stored) const {
        return blocks_[stored >> kBlockShift][stored & kBlockMask];
    }
    // Whether every point so far came in X order, so the order is the stored one.
    bool InOneRisingRun() const { return runs_.empty() && !runFalling_; }

    Blocks blocks_;
    // Beside blocks_, block for block, once a point carries an omega; NaN for a point without.
    OmegaBlocks omegaBlocks_;
    bool hasOmega_ = false;
    std::vector<TColor> colours_;       // empty while every point has uniformColour_
    std::vector<std::uint32_t> labels_; // empty while every label is; else 0 or n + 1
    // The runs of all stored points: those ended, and the last one, from runBegin_ to the end.
    std::vector<TRun> runs_;
    std::size_t runBegin_ = 0;
    bool runFalling_ = false;
    double lastX_ = 0; // of the last point stored
    std::size_t count_ = 0;
    std::vector<QString> labelTexts_;
    TColor uniformColour_ = clRed;
    bool extras_ = false; // a colour or label column is kept
    // The stored places in X order, as Order() left them; current while its size is count_.
    std::vector<std::uint32_t> order_;

    // Empty (xMin above xMax) until a finite point arrives.
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    TBounds bounds_{kInf, -kInf, kInf, -kInf};

    TChangeNotify notify_;
    bool notified_ = false;

    TColor seriesColor_ = clRed;
    bool pointerVisible_ = true;
    bool inflateMargins_ = true;
    TChartListOrder xOrder_ = TChartListOrder::loAscending;
};

// A chart's series: references stay valid as series are added, and a const list gives only
// const series.
using TSeriesList = std::deque<TPointSeries>;
