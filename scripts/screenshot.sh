#!/bin/sh
# Starts the real program under a virtual X server, presses the calculate button and saves a
# PNG of the window. Usage: scripts/screenshot.sh [output.png] [build dir]
# QT_SCALE_FACTOR=2 scripts/screenshot.sh shows the window at 200 %.
# Needs: xvfb, xauth, xdotool, imagemagick (import). The server comes from the X11 tests'
# wrapper, tests/x11/xvfb.sh.
set -eu
out=${1:-dpartition.png}
build=${2:-build/dev}
case $out in /*) ;; *) out=$PWD/$out ;; esac
program=$(cd "$build" && pwd)/app/dpartition
x11=$(cd "$(dirname "$0")/.." && pwd)/tests/x11
window_helpers=$x11/window.sh
export window_helpers

QT_QPA_PLATFORM=xcb sh "$x11/xvfb.sh" sh -c '
    "$0" &
    pid=$!
    . "$window_helpers"
    win=$(window_of "$pid") || { kill $pid; exit 1; }
    eval $(xdotool getwindowgeometry --shell "$win")
    scale=${QT_SCALE_FACTOR:-1}
    press_calculate "$win"
    # The repaint cannot be seen from outside; half a second is ample for it.
    sleep 0.5
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$1"
    kill $pid
' "$program" "$out"
echo "saved $out"
