#pragma once

#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartNavigator.h"
#include "platform/chart/TChartRenderer.h"
#include "platform/chart/TChartView.h"
#include "platform/chart/TPointSeries.h"
#include "platform/chart/TSampleIndex.h"
#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"
#include "rtl/Colors.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

// A two-dimensional chart of point series (see TChartRenderer for what it shows and
// TChartNavigator for its mouse gestures). The picture is kept as an image at device
// resolution and drawn afresh only when data, size, settings or view change; each series
// tells the chart when it changes. The chart never takes the keyboard focus.
class TChart : public QWidget, public TComponent {
    Q_OBJECT

public:
    using TLayout = TChartLayout;

    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    // The chart owns its series; references stay valid for the chart's life.
    TPointSeries& AddSeries();
    int SeriesCount() const { return int(series_.size()); }
    TPointSeries& Series(int index) { return series_.at(std::size_t(index)); }
    const TPointSeries& Series(int index) const { return series_.at(std::size_t(index)); }

    const QStringList& TitleText() const { return renderer_.Title(); }
    void SetTitleText(const QStringList& lines);
    TColor Color() const { return renderer_.Colour(); }
    void SetColor(TColor colour);
    // The plot's own fill; without it (bsClear) the chart's colour shows through.
    void SetBackWall(TColor colour, bool filled);
    // Short strokes on the left of each curve for its direction of travel (the order its
    // points were added, increasing omega for the calculation), with Y upwards, in the colour of
    // its points; on the screen and in the copy. Off at first.
    bool Hatching() const { return renderer_.Hatching(); }
    void SetHatching(bool on);

    // Raised by a right mouse click with the click in client coordinates; never from the
    // keyboard.
    TContextPopupEvent OnContextPopup;

    // The range in use: the one set by navigation, or else the one fitting all points.
    TChartRange View() const;
    bool IsAutoView() const { return view_.FollowsData(); }
    void SetView(const TChartRange& range);
    void ResetView();

    // Where everything goes at the chart's size.
    TChartLayout Layout() const;
    // What is shown for the pointer: the omega, X and Y of the sample within kSampleRadius
    // pixels of it, once the chart has indexed the samples (when the pointer first moves over
    // the plot after a change), or else the pointer's own X and Y; empty while the pointer is
    // not over the plot.
    QString ReadoutText() const;
    static constexpr double kSampleRadius = 5; // logical pixels

    // What a screen reader says of the chart: its title, and what it shows (the number of
    // points and the ranges of X and Y in view, or the one point).
    QString AccessibleName() const;
    QString AccessibleDescription() const;

    // The chart at its client size in device pixels, opaque, as it shows on the screen.
    QImage ToBitmap() const;
    QImage ToBitmap(qreal devicePixelRatio) const;
    // Puts ToBitmap() on the clipboard as its only content; EClipboardException when the
    // clipboard cannot be taken.
    void CopyToClipboardBitmap() const;
    // Draws the whole chart afresh at a size and resolution.
    QImage Render(const QSize& size, qreal devicePixelRatio) const;
    // Draws the chart at its size onto a painter whose unit is the device-independent pixel
    // (a vector file's): lines and text as such, the points as ToBitmap(devicePixelRatio)
    // shows them, one square per device pixel.
    void Paint(QPainter& painter, qreal devicePixelRatio) const;

    const TSettingTable& Settings() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The layout on the screen, made once until the data, the size or the view change.
    const TChartLayout& CurrentLayout();
    // Shows what a gesture asks for.
    void Apply(const TChartNavigator::TOutcome& outcome);
    void SeriesChanged(bool cleared);
    // Indexes the samples of every series for the readout, unless that is done; from the time
    // the series acknowledge, so that their next change drops the index again.
    void IndexSamples();
    // The sample nearest to the pointer in the layout, when the samples are indexed.
    std::optional<TPointSeries::TStoredPoint> PointedSample(const TChartLayout& layout) const;
    QString ReadoutText(const TChartLayout& layout) const;
    // Drops the layout and the picture made for what was before.
    void Changed();

    TSeriesList series_;
    TChartRenderer renderer_;
    TChartView view_;
    TChartNavigator navigator_;
    std::optional<TChartLayout> layout_;
    QImage image_;
    std::vector<TSampleIndex> samples_; // one for each series, or none
};
