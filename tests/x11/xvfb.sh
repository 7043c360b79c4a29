#!/bin/sh
# Runs a command on a virtual X server of its own: xvfb-run, looking for a free display from a
# number that depends on this process, so that a test does not take the number of a server
# that the previous test is still shutting down.
# -noreset: by default the server resets whenever its last client disconnects, and a client
# that connects during the reset is refused ("could not connect to display"). A test that polls
# with short-lived clients (xdotool, xprop) while the program starts would lose the program so,
# now and then, and more often the busier the machine.
# XVFB_SCREEN sets the screen's size and depth (2560x1600x24 unless given).
#   tests/x11/xvfb.sh <command> [arguments]
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-noreset -screen 0 ${XVFB_SCREEN:-2560x1600x24}" "$@"
