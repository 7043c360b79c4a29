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
here=$(cd "$(dirname "$0")" && pwd)
[ ! -x "$installed" ] || { echo "a keeper is installed at $installed"; exit 77; }
tmp=$(mktemp -d)
pid=

fail() {
    echo "$*" >&2
    exit 1
}

cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Waits up to ten seconds for a shell condition to hold.
within() {
    for _ in $(seq 1 100); do
        if eval "$1"; then return 0; fi
        sleep 0.1
    done
    return 1
}

cp "$program" "$tmp/dpartition"
"$tmp/dpartition" 2>"$tmp/stderr" &
pid=$!
win=$(window_of "$pid") || fail "window did not appear"
sleep 0.3
copy_chart "$win"
within 'xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png' ||
    fail "the copy did not reach the clipboard"
python3 "$here/close_window.py" "$win"
within '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with $status"
grep -q "dpartition-clipboard" "$tmp/stderr" ||
    fail "no word of the missing keeper; standard error: $(cat "$tmp/stderr")"
echo "the program said: $(cat "$tmp/stderr")"
