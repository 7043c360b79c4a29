# Sourced by the scripts that drive the real program on an X server.

# Prints the visible window of the process, within ten seconds, or fails without a word. By process id, never
# by caption: the legacy caption property depends on the locale. Polled, since a search that
# waits misses windows mapped after it started.
window_of() { # pid
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 | grep . && return 0
        sleep 0.1
    done
    return 1
}
