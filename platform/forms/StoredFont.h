#pragma once

#include <QFont>
#include <QJsonValue>
#include <QStringList>

// The families that stand for a stored face, best first: the face itself where the system has
// it, then metrically compatible free faces (Liberation Sans for Arial), then a common sans
// serif, so that the window keeps its proportions on any machine.
QStringList FontFamiliesFor(const QString& storedFace);

// A stored font applied over `font`: {"Name", "Height", "Style", "Color", "Charset"}, any of
// them. Height is in stored pixels at pixelsPerInch (negative: the characters' height). Throws
// EReadError for anything else.
QFont ReadStoredFont(const QJsonValue& value, QFont font, int pixelsPerInch);
