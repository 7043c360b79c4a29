#pragma once

#include "platform/system/TClipboard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Who keeps a copy on the clipboard once the program has ended. Windows keeps clipboard data
// by itself. On X11 the program that made the copy serves it to every reader, so the copy
// goes with the program unless a clipboard manager takes it over (Qt hands it to one at
// exit); where none does, the keeper program serves it from then on, until another program
// takes the clipboard. The keeper program looks for a clipboard manager itself and ends at
// once when one runs, so it is started on X11 in any case.

// The keeper for TClipboard::SetKeeper: on X11 it starts the first keeper program found among
// `places` (FindProgram) with the PNG as its standard input. When there is none, or it does
// not start, it says so on standard error, as the copy may then end with the program.
// Elsewhere it does nothing.
TClipboard::TKeeper ClipboardKeeper(QStringList places);

// The first of `places` that is an executable file, as a clean absolute path; empty when none
// is.
QString FindProgram(const QStringList& places);

// Starts `program` detached, with `input` as its standard input: in a session of its own and
// not a child of this process, so that it never waits for this process nor this process for
// it, and it leaves no zombie behind. Returns whether it started; waits only for its start.
bool StartDetachedWithInput(const QString& program, const QByteArray& input);
