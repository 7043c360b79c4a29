#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. The program gets a build folder of
# its own (build/run, without tests and benchmarks), so the test command's build/dev stays as
# that command configures it.
set -euo pipefail
export PATH
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/app/dpartition
