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
class TChartNavigator {
public:
    // What the gestures act on.
    class THost {
    public:
        // The layout for the current range and size, made once until either changes.
        virtual const TChartLayout& CurrentLayout() = 0;
        virtual TChartRange CurrentRange() const = 0;
        virtual void Navigate(const TChartRange& range) = 0;
        virtual void ShowAll() = 0;
        // The rubber band or the readout changed.
        virtual void Repaint() = 0;
        // The frame kept for a gesture was let go: the layout may take its own again.
        virtual void Relayout() = 0;

    protected:
        ~THost() = default;
    };

    explicit TChartNavigator(THost& host) : host_(host) {}

    // Each returns whether it used the event. held is every button down after the event.
    bool Press(const QPointF& position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Move(const QPointF& position, Qt::MouseButtons held);
    bool Release(const QPointF& position, Qt::MouseButton button);
    bool DoubleClick(const QPointF& position, Qt::MouseButton button);
    bool Wheel(const QPointF& position, int angleDelta);
    void Leave();
    // Ends a drag without its effect (a menu or box took the mouse, or its release was lost)
    // and any gesture.
    void Cancel();

    // Where the plot stays while a gesture goes on (a pan, or wheel notches with the pointer
    // in one place), so that the point under the pointer stays under it whatever the labels
    // do; empty between gestures.
    const std::optional<QRect>& Frame() const { return frame_; }

    // The rectangle a zoom drag spans so far, inside the plot.
    std::optional<QRectF> RubberBand() const;
    // The coordinates of the plane point under the pointer; empty while the pointer is not
    // over the plot.
    QString ReadoutText(const TChartLayout& layout) const;

private:
    enum class Drag { None, Zoom, Pan };

    bool Moved() const;
    QPointF ClampedToPlot(const QPointF& position) const;
    void EndFrame();
    void TrackPointer(const QPointF& position);

    THost& host_;
    Drag drag_ = Drag::None;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPointF dragStart_;
    QPointF dragNow_;
    QRectF dragPlot_;
    TChartRange dragRange_{0, 1, 0, 1};
    TAxisMapping dragHorizontal_;
    TAxisMapping dragVertical_;
    std::optional<QRect> frame_;
    QPointF wheelAt_;
    bool pointerOverPlot_ = false;
    QPointF pointer_;
};
