#!/bin/sh
# Renders the hicolor bitmap icons from ui/dpartition.svg. A maintainer's tool: the bitmaps are
# kept in the tree, so that the build needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -eu
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "packaging/icons/${size}x$size/apps"
    rsvg-convert -w "$size" -h "$size" ui/dpartition.svg \
        -o "packaging/icons/${size}x$size/apps/dpartition.png"
done
