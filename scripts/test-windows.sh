#!/usr/bin/env bash
# The Windows stage of the test command: builds the release files for Windows
# (scripts/build-windows.sh, with Qt from its cache when it is there) and proves them under
# wine64 (tests/windows/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/build/CMakeCache.txt)
tests/windows/run.sh "build/windows/dpartition-$version-win64.zip" \
    "build/windows/dpartition-$version-setup.exe"
