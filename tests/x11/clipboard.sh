#!/bin/sh
# The copy through the chart's menu as another program sees it: starts the real program on the
# X server of $DISPLAY, calculates, copies through the menu, then reads the clipboard with
# xclip from outside and checks the image's type and size (the chart's, in device pixels).
#   tests/x11/xvfb.sh sh tests/x11/clipboard.sh <dpartition> [scale factor]
set -eu
. "$(dirname "$0")/window.sh"
program=$1
scale=${2:-1}
export QT_SCALE_FACTOR=$scale
tmp=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

echo "earlier text" | xclip -selection clipboard -i
"$program" &
pid=$!
win=$(window_of "$pid")
copy_chart "$win"
wait_for "the copy on the clipboard" clipboard_offers image/png
targets=$(xclip -selection clipboard -t TARGETS -o)
if echo "$targets" | grep -qx "UTF8_STRING\|text/plain"; then
    fail "earlier text still offered: $targets"
fi
xclip -selection clipboard -t image/png -o >"$tmp/copy.png"
size=$(png_size "$tmp/copy.png")
want=$(chart_copy_size)
[ "$size" = "$want" ] || fail "clipboard image is $size, expected $want"
echo "clipboard holds image/png of $size"
