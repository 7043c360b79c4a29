#!/usr/bin/env bash
# Builds GNU MPFR from Debian's sources for another machine: a static library on GMP's mini-gmp
# (inside it), with thread-local state, installed with GMP's mini-gmp.h and MPFR's
# mpfr-mini-gmp.h beside mpfr.h, which mpfr.h needs in front of it on mini-gmp. The sources of
# mpfr4 and gmp are fetched into the sources folder when it has none. Does nothing when the
# prefix holds a build already.
# Usage: scripts/build-mpfr.sh <sources folder> <host triplet> <C compiler> <prefix> [jobs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=$1 host=$2 cc=$3 prefix=$4 jobs=${5:-$(nproc)}

[ -f "$prefix/lib/libmpfr.a" ] && [ -f "$prefix/include/mpfr-mini-gmp.h" ] && exit 0

fail() {
    echo "MPFR for $host: $*" >&2
    exit 1
}
find_source() { # name pattern
    find "$src" -maxdepth 1 -type d -name "$1" | head -n 1
}
mkdir -p "$src"
mpfr_src=$(find_source 'mpfr4-*')
gmp_src=$(find_source 'gmp-*')
if [ -z "$mpfr_src" ] || [ -z "$gmp_src" ]; then
    echo "== sources of mpfr4 and gmp"
    "$root/scripts/debian-source.sh" "$src" mpfr4 gmp || fail "apt-get source mpfr4 gmp"
    mpfr_src=$(find_source 'mpfr4-*')
    gmp_src=$(find_source 'gmp-*')
fi
[ -f "$gmp_src/mini-gmp/mini-gmp.c" ] || fail "no mini-gmp in $gmp_src"

echo "== MPFR for $host"
work=$prefix-build
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && "$mpfr_src/configure" --host="$host" --prefix="$prefix" CC="$cc" \
    --disable-shared --enable-static --enable-thread-safe \
    --with-mini-gmp="$gmp_src/mini-gmp" >configure.log 2>&1) ||
    { tail -n 30 "$work/configure.log" >&2; fail "configure failed"; }
(make -C "$work/src" -j "$jobs" >"$work/make.log" 2>&1 &&
    make -C "$work/src" install >>"$work/make.log" 2>&1) ||
    { tail -n 30 "$work/make.log" >&2; fail "make failed"; }
cp "$gmp_src/mini-gmp/mini-gmp.h" "$mpfr_src/src/mpfr-mini-gmp.h" "$prefix/include/"
