#!/bin/sh
# The copy through the chart's menu as another program sees it: starts the real program on a
# virtual X server, calculates, copies through the menu, then reads the clipboard with xclip
# from outside and checks the image's type and size (the chart's, in device pixels).
#   tests/x11/clipboard.sh <dpartition> [scale factor]
set -eu
program=$1
scale=${2:-1}
window_helpers=$(dirname "$0")/window.sh
export program scale window_helpers
exec sh "$(dirname "$0")/xvfb.sh" sh -c '
    set -eu
    . "$window_helpers"
    export QT_SCALE_FACTOR=$scale
    echo "earlier text" | xclip -selection clipboard -i
    "$program" &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    win=$(window_of "$pid") || { echo "window did not appear" >&2; exit 1; }
    sleep 0.3
    copy_chart "$win"
    sleep 0.5
    targets=$(xclip -selection clipboard -t TARGETS -o)
    echo "$targets" | grep -qx "image/png" || { echo "no image/png among: $targets" >&2; exit 1; }
    if echo "$targets" | grep -qx "UTF8_STRING\|text/plain"; then
        echo "earlier text still offered: $targets" >&2; exit 1
    fi
    xclip -selection clipboard -t image/png -o > /tmp/dpartition-clip.$$.png
    size=$(png_size /tmp/dpartition-clip.$$.png)
    rm -f /tmp/dpartition-clip.$$.png
    want=$(chart_copy_size)
    [ "$size" = "$want" ] || { echo "clipboard image is $size, expected $want" >&2; exit 1; }
    echo "clipboard holds image/png of $size"
'
