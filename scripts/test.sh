#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the formatting, the optimised build that
# ships with its tests, the calculation layer cross-built, the program built for Windows and
# tested under wine, what installing and packaging that build produce, the number-text fuzzer
# for about a minute, then the sanitizer build. Any step that fails ends the command with a
# failure.
set -euo pipefail
export PATH
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
step() {
    echo "== $1 (at $SECONDS s)"
}

step "formatting"
# Every C++ source of the tree, found without git: build trees and hidden folders stay out.
sources=()
while IFS= read -r -d '' file; do
    sources+=("$file")
done < <(find . -mindepth 1 -type d \( -path ./build -o -path ./out -o -name '.*' \
    -o -exec test -e '{}/CMakeCache.txt' ';' \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found" >&2; exit 1; }
# clang-format 16 or newer: the style puts every controlled statement in braces.
format=$(command -v clang-format-16 || command -v clang-format)
"$format" --dry-run -Werror "${sources[@]}" ||
    { echo "Some files are not formatted by .clang-format ($format -i fixes them)" >&2; exit 1; }

step "layers"
python3 scripts/check-layers.py

# The tests run with no display and no platform chosen: the GUI test programs pick the
# offscreen one themselves, and the X11 tests start their own virtual X server.
headless=(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY)
# The options are given, not taken from an earlier configuration of the same folder.
everything=(-DDPARTITION_GUI=ON -DDPARTITION_BUILD_TESTS=ON)

step "dev build and tests"
cmake --preset dev "${everything[@]}" -DDPARTITION_BUILD_BENCH=ON >/dev/null
cmake --build --preset dev -j "$jobs"
"${headless[@]}" ctest --test-dir build/dev -j "$jobs" --output-on-failure --no-tests=error

step "the calculation layer cross-built for aarch64 and Windows"
if command -v apt-get >/dev/null; then
    scripts/test-cross.sh
else
    echo "skipped: the cross stage takes MPFR's sources and the cross tools from Debian's archive"
fi

step "the program for Windows: zip and installer, proven under wine64"
if command -v apt-get >/dev/null; then
    scripts/test-windows.sh
else
    echo "skipped: the Windows build takes Qt's and MPFR's sources from Debian's archive"
fi

step "installed files and the Debian package"
scripts/package-check.sh build/dev

step "fuzzing the number text for ${FUZZ_SECONDS:-60} s"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
corpus="$work/corpus"
mkdir -p "$corpus"
cp fuzz/corpus/NumberText/* "$corpus/"
build/fuzz/fuzz/number_text_fuzz "$corpus" -max_total_time="${FUZZ_SECONDS:-60}" \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 2>"$work/fuzz.txt" ||
    { tail -n 60 "$work/fuzz.txt"; echo "fuzzing found a failure" >&2; exit 1; }
grep -E "stat::number_of_executed_units" "$work/fuzz.txt" || true

step "sanitizer build and tests"
cmake --preset asan "${everything[@]}" >/dev/null
cmake --build --preset asan -j "$jobs"
"${headless[@]}" ctest --preset asan -j "$jobs" --no-tests=error

step "all steps passed"
