/*
 * Binds point series, a renderer, a view and a navigator into one widget. Every change goes
 * through Changed, which drops the cached layout and image and schedules a repaint. paintEvent
 * rebuilds the layout once through CurrentLayout, and the image only when it is missing or was
 * made at another device ratio. Mouse events hand the current view and layout to the navigator,
 * and Apply adopts the view it answers. Sample indexes for the readout are built lazily, after the
 * series acknowledge their change, and any later series change drops them again.
 */
#include "platform/chart/TChart.h"

#include "platform/chart/ExactText.h"
#include "platform/chart/TChartAccessible.h"
#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "platform/system/TClipboard.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

// Installed as a Qt accessibility factory, this sees every object Qt asks about; it returns null
// for anything that is not a TChart.
QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    auto* chart = qobject_cast<TChart*>(object);
    if (className != QLatin1String("TChart") || chart == nullptr) {
        return nullptr;
    }
    // Name and description are lambdas over the chart, so each query reads the chart's current
    // title and points.
    return new TChartAccessible(
        chart, [chart] { return chart->AccessibleName(); },
        [chart] { return chart->AccessibleDescription(); });
}

// "1 точка", "3 точки", "1200 точек".
QString PointCount(std::size_t n) {
    // Russian plural forms: 21 takes the first, 23 the second, 13 and 111 the third because their
    // last two digits fall in 11–14.
    const std::size_t ones = n % 10;
    const std::size_t tens = n % 100;
    const char* noun = ones == 1 && tens != 11                              ? "точка"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "точки"
                                                                            : "точек";
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

// "от −11,63 до 17,48": to a thousandth of the span.
QString Span(double lo, double hi) {
    // Example: −11.63 to 17.48 gives resolution 0.02911, whose leading exponent −2 yields two
    // decimals, with trailing zeros dropped.
    const double resolution = (hi - lo) / 1000;
    return QStringLiteral("от %1 до %2")
        .arg(TAxisMapping::Format(lo, resolution), TAxisMapping::Format(hi, resolution));
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent), renderer_(font()) {
    // The function-local static runs the installation once per process, on the first chart
    // constructed.
    static const bool accessible = [] {
        QAccessible::installFactory(&CreateAccessible);
        return true;
    }();
    (void)accessible;
    // The chart is looked at, not typed into: clicks and the keyboard leave the focus alone.
    setFocusPolicy(Qt::NoFocus);
    // Tracking sends moves without a button too, which the readout follows.
    setMouseTracking(true);
    // paintEvent covers the widget with the full-size image first, so Qt need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TChart::~TChart() = default;

TPointSeries& TChart::AddSeries() {
    TPointSeries& series = series_.emplace_back();
    // The callback captures this; cleared tells a fresh fill apart from added points.
    series.SetChangeNotify([this](bool cleared) { SeriesChanged(cleared); });
    Changed();
    return series;
}

void TChart::SetTitleText(const QStringList& lines) {
    renderer_.SetTitle(lines);
    Changed();
    // Accessibility events are raised only while an assistive client is listening.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TChart::SetColor(TColor colour) {
    renderer_.SetColour(colour);
    Changed();
}

void TChart::SetBackWall(TColor colour, bool filled) {
    renderer_.SetBackWall(colour, filled);
    Changed();
}

void TChart::SetHatching(bool on) {
    // An unchanged setting skips the redraw.
    if (on != renderer_.Hatching()) {
        renderer_.SetHatching(on);
        Changed();
    }
}

void TChart::SeriesChanged(bool cleared) {
    // A new fill shows all of its points again.
    if (cleared) {
        view_.FollowData();
    }
    // Without samples the readout falls back to the pointer's own coordinates until IndexSamples
    // runs again.
    samples_.clear();
    Changed();
}

void TChart::IndexSamples() {
    // samples_ is either empty or holds one index per series, so equal sizes mean the work is
    // already done.
    if (samples_.size() == series_.size()) {
        return;
    }
    // Laying out first makes every series acknowledge its change, so a later change notifies the
    // chart and drops this index.
    CurrentLayout();
    samples_.clear();
    for (const TPointSeries& series : series_) {
        samples_.emplace_back(series);
    }
}

std::optional<TPointSeries::TStoredPoint> TChart::PointedSample(const TChartLayout& layout) const {
    const std::optional<QPointF> pointer = navigator_.Pointer();
    if (!pointer || samples_.size() != series_.size()) {
        return std::nullopt;
    }
    std::optional<TPointSeries::TStoredPoint> nearest;
    double best = 0;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const auto found = samples_[i].Nearest(series_[i], layout, *pointer, kSampleRadius);
        // Across series the smallest squared distance wins; on a tie the earlier series keeps its
        // place.
        if (found && (!nearest || found->squaredDistance < best)) {
            nearest = series_[i].StoredPoint(found->stored);
            best = found->squaredDistance;
        }
    }
    return nearest;
}

void TChart::Changed() {
    layout_.reset();
    image_ = QImage();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

TChartRange TChart::View() const {
    return view_.Range(series_);
}

void TChart::SetView(const TChartRange& range) {
    view_.Navigate(range);
    Changed();
}

void TChart::ResetView() {
    view_.FollowData();
    Changed();
}

TChartLayout TChart::Layout() const {
    return renderer_.Layout(size(), View(), series_, view_.Frame());
}

const TChartLayout& TChart::CurrentLayout() {
    if (!layout_) {
        // From here on a change to any series asks for a new layout.
        for (TPointSeries& series : series_) {
            // Acknowledging before the layout is built means a change arriving during or after it
            // still invalidates the layout.
            series.AcknowledgeChange();
        }
        layout_ = Layout();
    }
    return *layout_;
}

void TChart::Apply(const TChartNavigator::TOutcome& outcome) {
    // A new view invalidates the layout and image; otherwise a repaint draws the overlays again
    // over the cached image.
    if (!(outcome.view == view_)) {
        view_ = outcome.view;
        Changed();
    } else if (outcome.repaint) {
        update();
    }
}

QString TChart::ReadoutText() const {
    return ReadoutText(Layout());
}

QString TChart::ReadoutText(const TChartLayout& layout) const {
    return navigator_.ReadoutText(layout, PointedSample(layout));
}

QString TChart::AccessibleName() const {
    return TitleText().join(QLatin1Char(' '));
}

QString TChart::AccessibleDescription() const {
    std::size_t points = 0;
    for (const TPointSeries& series : series_) {
        points += series.Count();
    }
    const QString shows = QStringLiteral("Точечный график «%1»: ").arg(AccessibleName());
    if (points == 0) {
        return shows + QStringLiteral("точек нет.");
    }
    if (points == 1) {
        // The range around a single point says nothing; the point itself does.
        for (const TPointSeries& series : series_) {
            if (series.Count() == 1) {
                return shows + QStringLiteral("1 точка; X = %1; Y = %2.")
                                   .arg(ExactText(series.XValue(0)), ExactText(series.YValue(0)));
            }
        }
    }
    const TChartRange range = View();
    return shows +
           QStringLiteral("%1; X %2; Y %3.")
               .arg(PointCount(points), Span(range.xLo, range.xHi), Span(range.yLo, range.yHi));
}

// ---- Pictures ------------------------------------------------------------------------------

QImage TChart::Render(const QSize& size, qreal ratio) const {
    // At the chart's own size Layout() also passes the view's frame; other sizes are laid out
    // without it.
    const TChartLayout layout =
        size == this->size() ? Layout() : renderer_.Layout(size, View(), series_);
    return renderer_.Render(size, ratio, layout, series_);
}

void TChart::Paint(QPainter& painter, qreal ratio) const {
    renderer_.Paint(painter, size(), ratio, Layout(), series_);
}

QImage TChart::ToBitmap() const {
    return ToBitmap(devicePixelRatioF());
}

QImage TChart::ToBitmap(qreal ratio) const {
    return Render(size(), ratio);
}

void TChart::CopyToClipboardBitmap() const {
    TClipboard::SetImage(ToBitmap());
}

void TChart::paintEvent(QPaintEvent*) {
    const TChartLayout& layout = CurrentLayout();
    const qreal ratio = devicePixelRatioF();
    // The image is rebuilt after Changed drops it, or when the widget moves to a screen with
    // another pixel ratio.
    if (image_.isNull() || image_.devicePixelRatio() != ratio) {
        image_ = renderer_.Render(size(), ratio, layout, series_);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
    // The rubber band and the readout are drawn over the cached image on each paint, so moving
    // them never re-renders the plot.
    if (const auto band = navigator_.RubberBand()) {
        renderer_.DrawRubberBand(painter, *band);
    }
    if (navigator_.Pointer() && layout.hasPoints) {
        IndexSamples();
    }
    const QString readout = ReadoutText(layout);
    if (!readout.isEmpty()) {
        renderer_.DrawReadout(painter, size(), layout, readout);
    }
}

void TChart::resizeEvent(QResizeEvent*) {
    // Any gesture in progress is cancelled, since it was measured against the old layout.
    Apply(navigator_.Cancel(view_));
    Changed();
}

// ---- Input ---------------------------------------------------------------------------------

bool TChart::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A box, a menu or another window took the mouse: the drag's release will not come.
        Apply(navigator_.Cancel(view_));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TChart::contextMenuEvent(QContextMenuEvent* event) {
    Apply(navigator_.Cancel(view_));
    // Only a click asks for the popup; the keyboard never reaches the chart's menu.
    if (event->reason() != QContextMenuEvent::Mouse) {
        // Ignoring the event lets a keyboard request go on to the parent.
        event->ignore();
        return;
    }
    bool handled = false;
    if (OnContextPopup) {
        OnContextPopup(this, TPoint{event->pos().x(), event->pos().y()}, handled);
    }
    // The request ends here either way, so no other menu opens for the same click.
    event->accept();
}

// Each gesture gets a copy of the view and of the layout on the screen, and the chart shows
// what it answers.

void TChart::mousePressEvent(QMouseEvent* event) {
    const auto outcome = navigator_.Press(view_, CurrentLayout(), event->position(),
                                          event->button(), event->modifiers());
    // A button the navigator does not use leaves the event unaccepted, so it reaches the parent.
    event->setAccepted(outcome.accepted);
    Apply(outcome);
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    Apply(navigator_.Move(view_, CurrentLayout(), event->position(), event->buttons()));
    if (navigator_.Pointer()) {
        IndexSamples();
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    Apply(navigator_.Release(view_, CurrentLayout(), event->position(), event->button()));
    // The release is always accepted, so it does not reach the parent.
    event->accept();
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto outcome =
        navigator_.DoubleClick(view_, CurrentLayout(), event->position(), event->button());
    event->setAccepted(outcome.accepted);
    Apply(outcome);
}

void TChart::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    // The vertical wheel delta is used when present, otherwise the horizontal one, as from a
    // tilting wheel.
    const auto outcome = navigator_.Wheel(view_, CurrentLayout(), event->position(),
                                          angle.y() != 0 ? angle.y() : angle.x());
    event->setAccepted(outcome.accepted);
    Apply(outcome);
}

void TChart::leaveEvent(QEvent*) {
    Apply(navigator_.Leave(view_));
}

// ---- Stored settings -----------------------------------------------------------------------

const TSettingTable& TChart::Settings() const {
    using S = TSettingsOf<TChart>;
    // One static table is shared by every chart and built on first use.
    static const TSettingTable settings{
        {"Title.Text", S::Set(&TChart::SetTitleText, TSettingValue::Lines)},
        // This chart draws neither a legend nor a third dimension.
        {"Legend.Visible", S::Only(false)},
        {"View3D", S::Only(false)},
        {"Color", S::Set(&TChart::SetColor, TSettingValue::Color)},
        {"BackWall.Brush.Color",
         S::Apply([](TChart& chart, const QJsonValue& value, const TReadContext&) {
             // Colour and style each keep the other's current value, so the two settings may be
             // read in either order.
             chart.SetBackWall(TSettingValue::Color(value), chart.renderer_.BackWallFilled());
         })},
        {"BackWall.Brush.Style",
         S::Apply([](TChart& chart, const QJsonValue& value, const TReadContext&) {
             const QString style = TSettingValue::OneOf(value, {"bsClear", "bsSolid"});
             chart.SetBackWall(chart.renderer_.BackWallColour(), style == u"bsSolid");
         })},
        {"OnContextPopup", S::Set(&TChart::OnContextPopup, TSettingValue::ContextPopupEvent)},
    };
    return settings;
}
