#!/usr/bin/env bash
# Cross-builds rtl, calc and their tests for 64-bit Arm Linux and for 64-bit Windows (MinGW-w64),
# runs the tests under qemu-user and wine64, and compares the bits of two calculations (the
# default 1200 points, and Step 0,001 with OmegaMax 100: about 200 000 points, the calculation
# tests' long run) and of 30 000 number texts with those of a build for this machine. MPFR is built for both targets from
# Debian's sources, on GMP's mini-gmp.
# Everything is kept under build/cross/, so a second run only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cross=$root/build/cross
jobs=$(nproc)
mkdir -p "$cross"

step() { echo "== cross: $*"; }
fail() {
    echo "cross stage failed: $*" >&2
    exit 1
}
scripts/install-deps.sh cross

# MPFR for one target, from Debian's sources (kept in build/cross/src), on mini-gmp.
build_mpfr() { # host-triplet C-compiler prefix
    scripts/build-mpfr.sh "$cross/src" "$1" "$2" "$3" "$jobs" || fail "building MPFR for $1"
}

# Configures build/cross/<name>/build without the Qt layers and builds the targets given.
build_project() { # name "targets" cmake-arguments...
    local name=$1 targets=$2
    shift 2
    step "building for $name"
    cmake -S "$root" -B "$cross/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDPARTITION_GUI=OFF -DDPARTITION_BUILD_BENCH=OFF -DDPARTITION_WERROR=ON "$@" \
        >"$cross/$name/cmake.log" 2>&1 || { cat "$cross/$name/cmake.log"; fail "configuring for $name"; }
    # shellcheck disable=SC2086 # the targets are words
    cmake --build "$cross/$name/build" -j "$jobs" --target $targets || fail "building for $name"
}

# Runs calc_bits under the target's emulator and compares its files with this machine's.
compare_bits() { # name emulator...
    local name=$1
    shift
    local bits=$cross/$name/build/tests/calc_bits out=$cross/$name/bits
    [ -f "$bits" ] || bits=$bits.exe
    mkdir -p "$out"
    "$@" "$bits" curve "0,01" "6" "$out/default.txt" || fail "$name: default run"
    "$@" "$bits" curve "0,001" "100" "$out/wide.txt" || fail "$name: 200 000-point run"
    "$@" "$bits" convert "$cross/texts.txt" "$out/texts.txt" || fail "$name: number texts"
    for file in default.txt wide.txt texts.txt; do
        cmp "$cross/host/bits/$file" "$out/$file" ||
            fail "$name: $file differs from this machine's"
    done
    echo "$name: the same bits as this machine for $(wc -l <"$out/default.txt") +" \
        "$(wc -l <"$out/wide.txt") points and $(wc -l <"$out/texts.txt") number texts"
}

# This machine's bits, from its own compiler and Debian's MPFR.
mkdir -p "$cross/host/bits"
build_project host calc_bits
host_bits=$cross/host/build/tests/calc_bits
"$host_bits" texts 30000 "$cross/texts.txt" || fail "writing the number texts"
"$host_bits" curve "0,01" "6" "$cross/host/bits/default.txt" || fail "default run"
"$host_bits" curve "0,001" "100" "$cross/host/bits/wide.txt" || fail "200 000-point run"
"$host_bits" convert "$cross/texts.txt" "$cross/host/bits/texts.txt" || fail "number texts"
[ "$(wc -l <"$cross/host/bits/default.txt")" -eq 1200 ] || fail "the default run is not 1200 points"
sha256sum "$cross/host/bits/"*.txt | sed "s|$cross/||"

targets="rtl_tests calc_tests calc_bits"
common=(-DDPARTITION_GTEST_SOURCE_DIR=/usr/src/googletest -DMPFR_USE_MINI_GMP=ON)

# 64-bit Arm Linux under qemu-user.
aarch64=$cross/aarch64
mkdir -p "$aarch64"
build_mpfr aarch64-linux-gnu aarch64-linux-gnu-gcc "$aarch64/mpfr"
build_project aarch64 "$targets" "${common[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DMPFR_INCLUDE_DIR="$aarch64/mpfr/include" -DMPFR_LIBRARY="$aarch64/mpfr/lib/libmpfr.a"
step "tests on aarch64 under qemu-user"
ctest --test-dir "$aarch64/build" --output-on-failure || fail "tests on aarch64"
compare_bits aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu

# 64-bit Windows under wine64, headless, with its own prefix.
mingw=$cross/mingw
mkdir -p "$mingw"
build_mpfr x86_64-w64-mingw32 x86_64-w64-mingw32-gcc-posix "$mingw/mpfr"
build_project mingw "$targets" "${common[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DMPFR_INCLUDE_DIR="$mingw/mpfr/include" -DMPFR_LIBRARY="$mingw/mpfr/lib/libmpfr.a"
export WINEPREFIX=$mingw/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    step "wine prefix"
    "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot"
    /usr/lib/wine/wineserver -w
fi
step "tests on Windows under wine64"
ctest --test-dir "$mingw/build" --output-on-failure || fail "tests on Windows"
compare_bits mingw "$wine"
/usr/lib/wine/wineserver -w

step "passed"
