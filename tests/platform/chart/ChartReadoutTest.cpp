#include "ChartWindow.h"

#include <cmath>

namespace {

// The four samples of Step 0,5 and OmegaMax 1, each with its omega, as the calculation adds
// them. X(-0,5) = X(0,5): only the omega kept with a sample tells those two apart.
void AddFourSamples(TPointSeries& series) {
    for (const float omega : {-1.0f, -0.5f, 0.0f, 0.5f}) {
        const TReferencePoint point = ReferenceCurvePoint(omega);
        series.AddXY(point.x, point.y, omega, QString(), clGreen);
    }
}

// A place offset from a sample, towards the middle of the plot, in whole pixels as a mouse
// has them, and its distance from the sample.
struct Place {
    QPoint at;
    double distance;
};

Place Near(const TChart& chart, float omega, int offset) {
    const TChart::TLayout layout = chart.Layout();
    const TReferencePoint point = ReferenceCurvePoint(omega);
    const QPointF sample(layout.horizontal.ToPixel(point.x), layout.vertical.ToPixel(point.y));
    const QPointF middle = QRectF(layout.plot).center();
    const QPoint at(int(std::lround(sample.x())) + (sample.x() < middle.x() ? offset : -offset),
                    int(std::lround(sample.y())));
    return {at, std::hypot(at.x() - sample.x(), at.y() - sample.y())};
}

} // namespace

TEST(ChartReadout, ShowsTheOmegaOfTheSampleUnderThePointer) {
    ChartWindow w;
    AddFourSamples(w.series);
    const struct {
        float omega;
        const char* text;
    } cases[] = {
        {-0.5f, "ω = −0,5; X = 0,1265144; Y = 0,545432"},
        {0.5f, "ω = 0,5; X = 0,1265144; Y = −0,52884805"},
        {-1.0f, "ω = −1; X = 0,46157587; Y = 1,2893969"},
        {0.0f, "ω = 0; X = 0; Y = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.omega);
        const Place near = Near(*w.chart, c.omega, 3);
        ASSERT_LE(near.distance, TChart::kSampleRadius);
        QTest::mouseMove(w.chart, near.at);
        EXPECT_EQ(w.chart->ReadoutText(), QString::fromUtf8(c.text));
        // Farther than five pixels from every sample: the pointer's own X and Y.
        const Place far = Near(*w.chart, c.omega, 6);
        ASSERT_GT(far.distance, TChart::kSampleRadius);
        QTest::mouseMove(w.chart, far.at);
        EXPECT_TRUE(w.chart->ReadoutText().startsWith(QStringLiteral("X: ")))
            << w.chart->ReadoutText().toStdString();
    }

    // The readout on the screen is the one the chart gives.
    const Place near = Near(*w.chart, -0.5f, 2);
    QTest::mouseMove(w.chart, near.at);
    const QImage shown = w.chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain = w.chart->ToBitmap().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown, plain);
}

TEST(ChartReadout, ANewFillIsIndexedAfresh) {
    // Fewer points than before, with other omegas: the readout shows the new ones.
    ChartWindow w;
    AddFourSamples(w.series);
    QTest::mouseMove(w.chart, Near(*w.chart, 0.0f, 2).at);
    ASSERT_TRUE(w.chart->ReadoutText().startsWith(QStringLiteral("ω = 0;")));
    w.series.Clear();
    for (const float omega : {-0.5f, 0.0f}) {
        const TReferencePoint point = ReferenceCurvePoint(omega);
        w.series.AddXY(point.x, point.y, omega + 10, QString(), clGreen);
    }
    QTest::mouseMove(w.chart, Near(*w.chart, 0.0f, 2).at);
    EXPECT_TRUE(w.chart->ReadoutText().startsWith(QStringLiteral("ω = 10;")))
        << w.chart->ReadoutText().toStdString();
    // Points without omega are read out by their own X and Y.
    w.series.Clear();
    w.series.AddXY(1, 2, QString(), clGreen);
    w.series.AddXY(3, 5, QString(), clGreen);
    const TChart::TLayout layout = w.chart->Layout();
    QTest::mouseMove(w.chart, QPoint(int(std::lround(layout.horizontal.ToPixel(1))) + 2,
                                     int(std::lround(layout.vertical.ToPixel(2))) - 1));
    EXPECT_EQ(w.chart->ReadoutText(), QStringLiteral("X = 1; Y = 2"));
}
