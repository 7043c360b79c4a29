#!/bin/sh
# Runs a command on a virtual X server of its own: xvfb-run, looking for a free display from a
# number that depends on this process, so that a test does not take the number of a server
# that the previous test is still shutting down.
#   tests/x11/xvfb.sh <command> [arguments]
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 2560x1600x24" "$@"
