#!/bin/sh
# The program copied elsewhere without its clipboard keeper: a copy on the clipboard then ends
# with the program, and the program says so on its standard error as it ends, naming the
# keeper it looked for. Exits 77 (skipped) where a keeper is installed at the path compiled
# in, since the program then finds that one.
#   tests/x11/xvfb.sh sh tests/x11/keeper_missing.sh <dpartition> <installed keeper path>
set -eu
. "$(dirname "$0")/window.sh"
program=$1
installed=$2
[ ! -x "$installed" ] || { echo "a keeper is installed at $installed"; exit 77; }
tmp=$(mktemp -d)
pid=

cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

cp "$program" "$tmp/dpartition"
"$tmp/dpartition" 2>"$tmp/stderr" &
pid=$!
win=$(window_of "$pid")
copy_chart "$win"
wait_for "the copy on the clipboard" clipboard_offers image/png
close_program "$win" "$pid"
pid=
grep -q "dpartition-clipboard" "$tmp/stderr" ||
    fail "no word of the missing keeper; standard error: $(cat "$tmp/stderr")"
echo "the program said: $(cat "$tmp/stderr")"
