#!/bin/sh
# The window's outer size, frame and caption bar included, as a window manager draws it: the
# stored 882 x 490 pixels at 120 per inch, so four fifths of that at 96, times the scale.
# Starts Openbox and the real program on the X server of $DISPLAY.
#   tests/x11/xvfb.sh sh tests/x11/frame.sh <dpartition> [scale factor]
set -eu
. "$(dirname "$0")/window.sh"
program=$1
scale=${2:-1}
export QT_SCALE_FACTOR=$scale
pid=
wm=
cleanup() {
    for p in $pid $wm; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# The outer size as the manager frames the window, against the stored one. Qt gives the frame
# in whole device-independent pixels: above 100 % a frame edge of an odd number of device pixels
# is rounded, so the fit is to within one such pixel. Leaves what it saw in $seen.
seen="no frame extents"
fits_stored_size() { # window
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n "s/.*= //p")
    [ -n "$extents" ] || return 1
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$1")"
    seen=$(echo "$extents" | awk -F", " -v w="$WIDTH" -v h="$HEIGHT" -v s="$scale" '{
        ow = w + $1 + $2; oh = h + $3 + $4
        ww = int(882 * 0.8 + 0.5) * s; wh = int(490 * 0.8 + 0.5) * s
        slack = s > 1 ? 2 * s - 2 : 0
        dw = ow - ww; dh = oh - wh
        if (dw < 0) dw = -dw; if (dh < 0) dh = -dh
        printf "outer size %dx%d (client %dx%d, frame %s), stored %dx%d\n", ow, oh, w, h, $0, ww, wh
        exit (dw > slack || dh > slack)
    }')
}

openbox >/dev/null 2>&1 &
wm=$!
# A window mapped while the manager starts may be left unmapped: it has to run first.
wait_for "the window manager" manager_runs
"$program" &
pid=$!
win=$(window_of "$pid")
# The frame extents come once the manager has framed the window, and the program fits its
# client area to them afterwards.
wait_for "the framed window to take its stored size" fits_stored_size "$win" || fail "$seen"
echo "$seen"
