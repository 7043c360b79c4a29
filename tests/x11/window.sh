# Sourced by the scripts that drive the real program on an X server. The program's window is
# stored at 120 pixels per inch: a stored pixel is 0.8 device-independent pixels, times the
# scale factor in device pixels ($scale, 1 when unset).

# Prints the visible window of the process, within ten seconds, or fails without a word. By
# process id, never by caption: the legacy caption property depends on the locale. Polled,
# since a search that waits misses windows mapped after it started.
window_of() { # pid
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 | grep . && return 0
        sleep 0.1
    done
    return 1
}

# A stored length in device pixels.
px() { # stored pixels
    awk -v v="$1" -v s="${scale:-1}" 'BEGIN { printf "%d", v * 0.8 * s }'
}

# Presses the calculate button, which sits at (688, 408)-(849, 433) stored pixels.
press_calculate() { # window
    xdotool mousemove --window "$1" "$(px 768)" "$(px 420)" click 1
}

# Calculates, then copies the chart through its menu: a right click in the chart and the menu
# item chosen by keyboard.
copy_chart() { # window
    press_calculate "$1"
    sleep 0.3
    xdotool mousemove --window "$1" "$(px 300)" "$(px 200)" click 3
    sleep 0.3
    xdotool key Down Return
}

# The size of the chart's copy in device pixels: the chart is 609 x 425 stored pixels, each
# side rounded to whole device-independent pixels.
chart_copy_size() {
    awk -v s="${scale:-1}" 'BEGIN { printf "%dx%d", int(609 * 0.8 + 0.5) * s, int(425 * 0.8 + 0.5) * s }'
}

# The width x height of a PNG file, from its header; fails when the file is no PNG.
png_size() { # file
    python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
assert d[:8] == b"\x89PNG\r\n\x1a\n"
print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}
