#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets and the windows platform plugin) for 64-bit Windows with
# MinGW-w64 from Debian's own source packages, as shared libraries, and installs it into a cache
# outside the clone. The cache folder is named after Qt's version and a digest of the configure
# line and the toolchain, so a changed line builds afresh and an unchanged one is reused. Beside
# the libraries it keeps what their licence asks to ship with them: the source package (source/)
# and the notices of the third-party code built into them (licenses/).
# Prints the installed prefix on its last line.
# Usage: scripts/windows/build-qt.sh [jobs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-$(nproc)}
# A fresh machine's set-up may run with no HOME (env -i, cron): the account's home then.
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${DPARTITION_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/dpartition}
mkdir -p "$cache"

# The host's Qt gives the tools (moc, rcc, uic) and must be the same version as the sources.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')

# Qt is built with the program's own toolchain, less the emulator that runs its tests (Qt's
# tools come from the host). Its lines are part of the cache's key: another compiler, another Qt.
toolchain=$(grep '^set(' "$root/cmake/toolchains/x86_64-w64-mingw32-dll.cmake" |
    grep -v CMAKE_CROSSCOMPILING_EMULATOR)

# What the program does not use is left out; Debian's +dfsg sources lack wintab (tablets), and
# the windows plugin uses DirectWrite unless it is switched off as well as Direct2D. The host's
# rcc must then be told not to compress with Zstandard, which this Qt cannot read.
configure_args=(-release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-pkg-config -no-icu
    -no-feature-network -no-feature-sql -no-feature-testlib -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent
    -no-direct2d -no-feature-directwrite -no-feature-zstd
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -no-gif -no-freetype -qt-harfbuzz
    -qt-doubleconversion)

# The third-party code that this configuration builds into Core, Gui, Widgets and the plugins,
# by the names of Qt's attribution files.
third_party=(zlib pcre2 pcre2-sljit libpng harfbuzz-ng doubleconversion md4c tinycbor easing
    blake2 md4 md5 sha1 sha3_endian sha3_keccak rfc6234 siphash unicode-character-database
    unicode-cldr grayraster smooth-scaling-algorithm xserverhelper icc-sRGB-color-profile aglfn)

# Keeps the source package's files and writes the notices into the prefix.
keep_source_and_notices() { # folder of the source package, its unpacked tree
    mkdir -p "$prefix/source" "$prefix/licenses"
    cp "$1"/*.dsc "$1"/*.tar.* "$prefix/source/"
    python3 "$root/scripts/windows/qt-notices.py" "$2" "${third_party[@]}" \
        >"$prefix/licenses/Qt-third-party-notices.txt"
}

key=$(printf '%s\n' "$host_version" "${configure_args[@]}" "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/qt-$host_version-mingw64-$key
if [ -f "$prefix/.complete" ]; then
    # A cache from before the notices were kept gets them from the sources again.
    if [ ! -f "$prefix/licenses/Qt-third-party-notices.txt" ] || [ ! -d "$prefix/source" ]; then
        fetched=$(mktemp -d)
        "$root/scripts/debian-source.sh" "$fetched" qt6-base >&2
        keep_source_and_notices "$fetched" "$(find "$fetched" -maxdepth 1 -type d -name 'qt6-base-*')"
        rm -rf "$fetched"
    fi
    echo "$prefix"
    exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src"
echo "Building Qt $host_version for Windows into $prefix (about half an hour on two cores)" >&2
"$root/scripts/debian-source.sh" "$work/src" qt6-base >&2
base_src=$(find "$work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$base_src" ] || { echo "no Qt sources in $work/src" >&2; exit 1; }
case $base_src in
*"-$host_version"*) ;;
*) echo "Qt's sources ($base_src) are not version $host_version like the host tools" >&2; exit 1 ;;
esac
printf '%s\n' "$toolchain" >"$work/mingw.cmake"

# Re-running configure in a used folder ignores new feature switches: always a fresh folder.
mkdir -p "$work/base"
(cd "$work/base" && "$base_src/configure" -prefix "$prefix" -qt-host-path /usr \
    "${configure_args[@]}" -- -G Ninja \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_TOOLCHAIN_FILE="$work/mingw.cmake") >"$work/base-configure.log" 2>&1 ||
    { tail -n 40 "$work/base-configure.log" >&2; exit 1; }
cmake --build "$work/base" --parallel "$jobs" >"$work/base-build.log" 2>&1 ||
    { tail -n 40 "$work/base-build.log" >&2; exit 1; }
cmake --install "$work/base" >"$work/base-install.log" 2>&1 ||
    { tail -n 40 "$work/base-install.log" >&2; exit 1; }

keep_source_and_notices "$work/src" "$base_src"
printf '%s\n' "$host_version" "${configure_args[@]}" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
