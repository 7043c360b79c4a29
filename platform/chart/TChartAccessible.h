#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <functional>

// A chart as assistive technology sees it: a widget in the chart role whose name and
// description are read from the chart whenever they are asked for, so they are never stale.
class TChartAccessible : public QAccessibleWidget {
public:
    using TText = std::function<QString()>;

    TChartAccessible(QWidget* chart, TText name, TText description);

    QString text(QAccessible::Text t) const override;

private:
    TText name_;
    TText description_;
};
