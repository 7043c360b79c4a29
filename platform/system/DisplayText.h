#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// What a message box shows of a text of any length. Over-long stretches are cut in their
// middle and marked with "…", so that the start, the end and the words around a long quoted
// value always stay visible:
// - a word (an unbroken stretch, no space in it) keeps at most MaxDisplayWordLength
//   characters, so that the box can wrap every line at its own width;
// - a line keeps at most MaxDisplayLineLength characters, cut between words;
// - at most MaxDisplayLines lines: the first and the last ones, a line "…" in place of the rest.
// Characters are never split in the middle of a surrogate pair. Linear in the text's length.
constexpr int MaxDisplayWordLength = 40;
constexpr int MaxDisplayLineLength = 160;
constexpr int MaxDisplayLines = 12;
// No shown text is longer than this.
constexpr int MaxDisplayLength = MaxDisplayLines * (MaxDisplayLineLength + 1) - 1;

QString ShortenForDisplay(const QString& text);

// Cuts each word for which `fits` says no in its middle, keeping as many of its characters
// as fit (at most MaxDisplayWordLength), and leaves every other character as it is. For a text
// already shortened: `fits` is asked a few times for each of its words.
using TWordFits = std::function<bool(QStringView word)>;
QString ShortenWords(const QString& text, const TWordFits& fits);
