#pragma once

#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartView.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// The chart's mouse gestures and the pointer's readout. A left drag towards the bottom right
// zooms to the dragged rectangle, one towards the top left or a double click shows all points
// again; the wheel zooms about the pointer; a middle drag or Shift + left drag pans. A drag
// ends when its button is released, when another button is pressed, and when something else
// takes the mouse (see Cancel).
//
// Each event comes with the view as it stands and the layout the chart shows for it, both by
// value; the answer says what view the chart is to show next. The navigator keeps only what
// the gesture itself needs (where a drag began, where the pointer is) and calls nothing.
class TChartNavigator {
public:
    struct TOutcome {
        bool accepted = false; // the event was used
        bool repaint = false;  // the rubber band or the readout changed
        TChartView view;       // what the chart is to show
    };

    // held is every button down after the event.
    TOutcome Press(TChartView view, TChartLayout layout, const QPointF& position,
                   Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    TOutcome Move(TChartView view, TChartLayout layout, const QPointF& position,
                  Qt::MouseButtons held);
    TOutcome Release(TChartView view, TChartLayout layout, const QPointF& position,
                     Qt::MouseButton button);
    TOutcome DoubleClick(TChartView view, TChartLayout layout, const QPointF& position,
                         Qt::MouseButton button);
    TOutcome Wheel(TChartView view, TChartLayout layout, const QPointF& position, int angleDelta);
    TOutcome Leave(TChartView view);
    // Ends a drag without its effect (a menu or box took the mouse, or its release was lost)
    // and any gesture.
    TOutcome Cancel(TChartView view);

    // The rectangle a zoom drag spans so far, inside the plot.
    std::optional<QRectF> RubberBand() const;
    // Where the pointer is while it is over the plot.
    std::optional<QPointF> Pointer() const;
    // The coordinates of the plane point under the pointer, or those of the sample the chart
    // found near it with its omega, exactly; empty while the pointer is not over the plot.
    QString ReadoutText(const TChartLayout& layout,
                        const std::optional<TPointSeries::TStoredPoint>& sample = {}) const;

private:
    enum class Drag { None, Zoom, Pan };

    bool Moved() const;
    QPointF ClampedToPlot(const QPointF& position) const;
    // Whether the readout changes.
    bool TrackPointer(const TChartLayout& layout, const QPointF& position);

    Drag drag_ = Drag::None;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPointF dragStart_;
    QPointF dragNow_;
    QRectF dragPlot_;
    TChartRange dragRange_{0, 1, 0, 1};
    TAxisMapping dragHorizontal_;
    TAxisMapping dragVertical_;
    QPointF wheelAt_; // where the wheel gesture that keeps the view's frame goes on
    bool pointerOverPlot_ = false;
    QPointF pointer_;
};
