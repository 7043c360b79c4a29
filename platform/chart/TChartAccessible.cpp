/*
 * Answers the accessibility name and description through callbacks supplied at construction; every
 * other text comes from the base widget.
 */
#include "platform/chart/TChartAccessible.h"

#include <utility>

TChartAccessible::TChartAccessible(QWidget* chart, TText name, TText description)
    : QAccessibleWidget(chart, QAccessible::Chart), name_(std::move(name)),
      description_(std::move(description)) {}

QString TChartAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return name_();
    }
    if (t == QAccessible::Description) {
        return description_();
    }
    return QAccessibleWidget::text(t);
}
