#!/bin/sh
# The copy outlives the program, on an X server without a clipboard manager: copies the
# chart through its menu, closes the window as a window manager's close button does, and
# reads the image back with xclip after the program has ended. Another program's copy then
# ends the keeper that served it. Last, an image of several megabytes handed to the keeper
# directly comes back whole (far more than one X request carries: it goes in increments).
#   tests/x11/xvfb.sh sh tests/x11/clipboard_keeper.sh <dpartition> [scale]
set -eu
. "$(dirname "$0")/window.sh"
program=$1
scale=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
export QT_SCALE_FACTOR=$scale
tmp=$(mktemp -d)
pid=
manager=

# The keepers serving this display. They run detached, so they are found by name.
keepers() {
    for k in $(pgrep -x dpartition-clip || true); do
        if { tr '\0' '\n' <"/proc/$k/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
            echo "$k"
        fi
    done
}

cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    for k in $(keepers); do kill "$k" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT

no_keeper() {
    [ -z "$(keepers)" ]
}

"$program" &
pid=$!
win=$(window_of "$pid")
copy_chart "$win"
wait_for "the copy on the clipboard" clipboard_offers image/png
xclip -selection clipboard -t image/png -o >"$tmp/running.png"

close_program "$win" "$pid"
pid=

wait_for "the copy to come back on the clipboard after the program" clipboard_offers image/png
xclip -selection clipboard -t image/png -o >"$tmp/kept.png"
cmp -s "$tmp/running.png" "$tmp/kept.png" || fail "the kept image differs from the copy"
want=$(chart_copy_size)
size=$(png_size "$tmp/kept.png")
[ "$size" = "$want" ] || fail "the kept image is $size, expected $want"
[ "$(keepers | wc -l)" -eq 1 ] || fail "expected one keeper, found: $(keepers)"

echo "copied elsewhere" | xclip -selection clipboard -i
wait_for "the keeper to end once another program took the clipboard" no_keeper
[ "$(xclip -selection clipboard -o)" = "copied elsewhere" ] || fail "the later copy was lost"

# Several megabytes of noise.
python3 -c 'import os, struct, sys, zlib
w, h = 1600, 1200
rows = b"".join(b"\0" + os.urandom(w * 3) for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                        + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))' >"$tmp/large.png"
# The keeper as the program finds it: beside it, or where it is installed.
keeper=$(dirname "$program")/dpartition-clipboard
[ -x "$keeper" ] || keeper=$(dirname "$program")/../libexec/dpartition/dpartition-clipboard
"$keeper" <"$tmp/large.png" &
wait_for "the keeper to take the clipboard with the large image" clipboard_offers image/png
xclip -selection clipboard -t image/png -o >"$tmp/large-back.png"
cmp -s "$tmp/large.png" "$tmp/large-back.png" || fail "the large image came back changed"
echo "copied elsewhere" | xclip -selection clipboard -i
wait_for "the keeper of the large image to end" no_keeper

# Where a clipboard manager runs, it has the copy: the keeper leaves the clipboard alone.
python3 "$here/clipboard_manager.py" >"$tmp/manager" &
manager=$!
wait_for "the stand-in clipboard manager" grep -q ready "$tmp/manager"
"$keeper" <"$tmp/kept.png" &
keeper_pid=$!
wait_for "the keeper to leave the copy to the clipboard manager" process_gone "$keeper_pid"
[ "$(xclip -selection clipboard -o)" = "copied elsewhere" ] || fail "the keeper took the clipboard"
echo "the copy ($size) outlived the program; $(stat -c %s "$tmp/large.png") bytes came back whole"
