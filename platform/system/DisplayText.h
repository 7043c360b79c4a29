#pragma once

#include <QString>

// What a message box shows of a text of any length: at most MaxDisplayLines lines of at most
// MaxDisplayLineLength characters and MaxDisplayLength characters in all; each cut is marked
// with "…". Characters are never split in the middle of a surrogate pair.
constexpr int MaxDisplayLines = 25;
constexpr int MaxDisplayLineLength = 200;
constexpr int MaxDisplayLength = 2000;
QString ShortenForDisplay(const QString& text);
