#!/bin/sh
# The window's outer size, frame and caption bar included, as a window manager draws it: the
# stored 882 x 490 pixels at 120 per inch, so four fifths of that at 96, times the scale.
#   tests/x11/frame.sh <dpartition> [scale factor]
set -eu
program=$1
scale=${2:-1}
window_helpers=$(dirname "$0")/window.sh
export program scale window_helpers
exec sh "$(dirname "$0")/xvfb.sh" sh -c '
    set -eu
    . "$window_helpers"
    export QT_SCALE_FACTOR=$scale
    openbox >/dev/null 2>&1 &
    wm=$!
    # A window mapped while the manager starts may be left unmapped: wait until it runs.
    for i in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    "$program" &
    pid=$!
    trap "kill $pid $wm 2>/dev/null || true" EXIT
    win=$(window_of "$pid") || { echo "window did not appear" >&2; exit 1; }
    # The frame extents come once the manager has framed the window, and the program fits
    # its client area to them afterwards.
    extents=
    for i in $(seq 1 50); do
        extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n "s/.*= //p")
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || { echo "the window manager set no frame extents" >&2; exit 1; }
    sleep 0.5
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n "s/.*= //p")
    eval $(xdotool getwindowgeometry --shell "$win")
    # Qt gives the frame in whole device-independent pixels: above 100 % a frame edge of an
    # odd number of device pixels is rounded, so the fit is to within one such pixel.
    echo "$extents" | awk -F", " -v w="$WIDTH" -v h="$HEIGHT" -v s="$scale" "{
        ow = w + \$1 + \$2; oh = h + \$3 + \$4
        ww = int(882 * 0.8 + 0.5) * s; wh = int(490 * 0.8 + 0.5) * s
        slack = s > 1 ? 2 * s - 2 : 0
        dw = ow - ww; dh = oh - wh
        if (dw < 0) dw = -dw; if (dh < 0) dh = -dh
        if (dw > slack || dh > slack) {
            printf \"outer size %dx%d (client %dx%d, frame %s), expected %dx%d\\n\", ow, oh, w, h, \$0, ww, wh > \"/dev/stderr\"
            exit 1
        }
        printf \"outer size %dx%d with frame %s, stored %dx%d\\n\", ow, oh, \$0, ww, wh
    }"
'
