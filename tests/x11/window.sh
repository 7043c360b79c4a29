# shellcheck shell=sh
# Sourced by the scripts that drive the real program on an X server. The program's window is
# stored at 120 pixels per inch: a stored pixel is 0.8 device-independent pixels, times the
# scale factor in device pixels ($scale, 1 when unset).

fail() { # message
    echo "$*" >&2
    exit 1
}

# Runs a command until it succeeds. Every step of these tests takes a server, the program and
# a few small clients: a loaded machine stretches it many times over, so the deadline is long,
# and a wait that runs out says what it waited for rather than letting the test go on.
wait_for() { # what, command [arguments]
    _what=$1
    shift
    _deadline=$(($(date +%s) + ${X11_WAIT_SECONDS:-60}))
    until "$@"; do
        if [ "$(date +%s)" -ge "$_deadline" ]; then
            echo "gave up after ${X11_WAIT_SECONDS:-60} s waiting for $_what" >&2
            return 1
        fi
        sleep 0.1
    done
}

# The visible windows of a process, by process id, never by caption: the legacy caption
# property depends on the locale.
visible_windows() { # pid
    xdotool search --onlyvisible --pid "$1" 2>/dev/null
}

# Prints the first visible window of the process once there is one. Polled, since a search
# that waits misses windows mapped after it started.
window_of() { # pid
    wait_for "a visible window of process $1" has_visible_window "$1" || return
    visible_windows "$1" | head -n 1
}
has_visible_window() { # pid
    [ -n "$(visible_windows "$1")" ]
}

# Whether the process shows a window besides the given one (a popup menu).
shows_another_window() { # pid, window
    visible_windows "$1" | grep -qvx "$2"
}

process_gone() { # pid
    ! kill -0 "$1" 2>/dev/null
}

# Closes the window as its close button does and waits for the program, a child of this shell,
# to end; fails unless it ends with status 0.
close_program() { # window, pid
    python3 "$(dirname "$0")/close_window.py" "$1"
    wait_for "the program to end" process_gone "$2" || return
    _status=0
    wait "$2" || _status=$?
    [ "$_status" -eq 0 ] || fail "the program ended with $_status"
}

clipboard_offers() { # type
    xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx "$1"
}

# A stored length in device pixels.
px() { # stored pixels
    awk -v v="$1" -v s="${scale:-1}" 'BEGIN { printf "%d", v * 0.8 * s }'
}

# Presses the calculate button, which sits at (688, 408)-(849, 433) stored pixels.
press_calculate() { # window
    xdotool mousemove --window "$1" "$(px 768)" "$(px 420)" click 1
}

# Calculates, then copies the chart through its menu: a right click in the chart and, once the
# menu shows, the menu item chosen by keyboard. The server hands the clicks to the program in
# order and the calculation runs within the first, so the chart is full when the menu opens.
copy_chart() { # window
    press_calculate "$1"
    xdotool mousemove --window "$1" "$(px 300)" "$(px 200)" click 3
    wait_for "the chart's menu" shows_another_window "$(xdotool getwindowpid "$1")" "$1" || return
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
