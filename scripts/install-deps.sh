#!/usr/bin/env bash
# Makes sure that the tools and libraries for building (run) or for building and testing (test)
# are there. With apt-get (Debian, Ubuntu) it installs the packages that are missing, as root or
# through sudo. Elsewhere it looks for the tools and libraries themselves, names the packages
# that hold what is missing, and fails only then.
# The cross stage (cross) and the Windows build with its tests under wine (windows) need
# Debian's packages and are only installed with apt-get.
# Usage: scripts/install-deps.sh run|test|cross|windows
set -euo pipefail
export PATH

mode=${1:-test}
case $mode in
run | test | cross | windows) ;;
*) echo "usage: $0 run|test|cross|windows" >&2; exit 2 ;;
esac

# Debian packages.
run_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev libmpfr-dev
    fonts-dejavu-core fonts-liberation qt6-translations-l10n)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-dev
    clang-format-16 python3 xvfb xauth xclip xdotool x11-utils openbox imagemagick
    desktop-file-utils appstream lintian dpkg-dev file)
cross_packages=(cmake ninja-build g++ libmpfr-dev libgtest-dev googletest dpkg-dev make
    g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64)
# Qt and MPFR from Debian's sources and the program for Windows, its zip and installer
# (scripts/build-windows.sh); then the program under wine on a virtual display
# (tests/windows/run.sh), with wine's own fonts for menus and boxes.
windows_packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix qt6-base-dev
    qt6-translations-l10n dpkg-dev make xz-utils python3 icoutils nsis
    wine64 fonts-wine fonts-liberation xvfb xauth xdotool xclip x11-utils openbox imagemagick)

install_with_apt() {
    local wanted=("$@") missing=() package
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) or install sudo." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    # sudo does not pass the environment on, so the front end is set behind it.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null >/dev/null
}

# Without apt-get: what is needed, how it is checked, and the packages that hold it.
absent=()
need() { # description, Debian/Ubuntu package(s), Fedora package(s)
    absent+=("$1|$2|$3")
}

version_at_least() { # have, want
    [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}

# Configures a small project that asks for the libraries as the build does.
check_libraries() {
    local probe
    probe=$(mktemp -d)
    mkdir "$probe/src"
    {
        echo 'cmake_minimum_required(VERSION 3.25)'
        echo 'project(probe LANGUAGES CXX)'
        echo 'find_package(Qt6 6.4 QUIET COMPONENTS Widgets Test)'
        if [ "$mode" = test ]; then
            echo 'find_package(GTest QUIET)'
            echo 'find_package(benchmark QUIET)'
        fi
        echo 'foreach(name Qt6Widgets Qt6Test GTest benchmark)'
        echo '    if(${name}_FOUND)'
        echo '        message(STATUS "found: ${name}")'
        echo '    endif()'
        echo 'endforeach()'
    } >"$probe/src/CMakeLists.txt"
    local output
    output=$(cmake -G Ninja -S "$probe/src" -B "$probe/build" 2>&1) || true
    rm -rf "$probe"
    grep -qx -- "-- found: Qt6Widgets" <<<"$output" ||
        need "Qt 6.4 or newer: Widgets (with OpenGL headers)" "qt6-base-dev libgl-dev" \
            "qt6-qtbase-devel mesa-libGL-devel"
    [ "$mode" = run ] && return 0
    grep -qx -- "-- found: Qt6Test" <<<"$output" || need "Qt 6 Test" "qt6-base-dev" "qt6-qtbase-devel"
    grep -qx -- "-- found: GTest" <<<"$output" || need "GoogleTest" "libgtest-dev" "gtest-devel"
    grep -qx -- "-- found: benchmark" <<<"$output" ||
        need "Google Benchmark" "libbenchmark-dev" "google-benchmark-devel"
}

# clang with its libFuzzer runtime, as the fuzz build uses them.
check_fuzzer() {
    local probe
    probe=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
        >/dev/null 2>&1 || need "clang with libFuzzer" "clang libclang-rt-dev" "clang compiler-rt"
    rm -rf "$probe"
}

check_directly() {
    local basics=1
    if ! command -v cmake >/dev/null; then
        need "CMake 3.25 or newer" "cmake" "cmake"
        basics=0
    elif ! version_at_least "$(cmake --version | sed -n 's/^cmake version \([0-9.]*\).*/\1/p')" 3.25; then
        need "CMake 3.25 or newer (found $(cmake --version | head -n 1))" "cmake" "cmake"
        basics=0
    fi
    command -v ninja >/dev/null || { need "Ninja" "ninja-build" "ninja-build"; basics=0; }
    command -v c++ >/dev/null || command -v g++ >/dev/null ||
        { need "a C++20 compiler (GCC 12 or newer)" "g++" "gcc-c++"; basics=0; }
    if [ $basics -eq 1 ]; then
        echo '#include <mpfr.h>' | c++ -x c++ -fsyntax-only - 2>/dev/null ||
            need "GNU MPFR (headers and library)" "libmpfr-dev" "mpfr-devel"
        echo '#include <xcb/xcb.h>' | c++ -x c++ -fsyntax-only - 2>/dev/null ||
            need "the xcb headers (the clipboard keeper on X11)" "libxcb1-dev" "libxcb-devel"
    fi
    if [ $basics -eq 1 ]; then
        check_libraries
    else
        need "Qt 6.4 or newer: Widgets (checked once the tools above are there)" \
            "qt6-base-dev libgl-dev" "qt6-qtbase-devel mesa-libGL-devel"
        [ "$mode" = test ] && need "GoogleTest and Google Benchmark (checked once the tools above are there)" \
            "libgtest-dev libbenchmark-dev" "gtest-devel google-benchmark-devel"
    fi
    { command -v fc-list >/dev/null && fc-list : file | grep -qi dejavu; } ||
        need "the DejaVu fonts" "fonts-dejavu-core" "dejavu-sans-fonts"
    { command -v fc-list >/dev/null && fc-list : family | grep -qx "Liberation Sans"; } ||
        need "Liberation Sans, the metric twin of Arial" "fonts-liberation" "liberation-sans-fonts"
    ls /usr/share/qt6/translations/qtbase_ru.qm /usr/lib*/qt6/translations/qtbase_ru.qm \
        >/dev/null 2>&1 || need "Qt's Russian translations" "qt6-translations-l10n" "qt6-qttranslations"
    [ "$mode" = run ] && return 0

    # The style needs clang-format 16 or newer (InsertBraces).
    local formatter
    formatter=$(command -v clang-format-16 || command -v clang-format || true)
    if [ -z "$formatter" ] || ! version_at_least \
        "$("$formatter" --version | sed -n 's/.*version \([0-9.]*\).*/\1/p')" 16; then
        need "clang-format 16 or newer" "clang-format-16" "clang-tools-extra"
    fi
    if command -v clang++ >/dev/null; then check_fuzzer; else
        need "clang with libFuzzer" "clang libclang-rt-dev" "clang compiler-rt"
    fi
    local tool debian fedora
    while read -r tool debian fedora; do
        command -v "$tool" >/dev/null || need "$tool" "$debian" "$fedora"
    done <<'TOOLS'
python3 python3 python3
xvfb-run xvfb xorg-x11-server-Xvfb
xauth xauth xorg-x11-xauth
xclip xclip xclip
xdotool xdotool xdotool
xprop x11-utils xprop
openbox openbox openbox
desktop-file-validate desktop-file-utils desktop-file-utils
appstreamcli appstream appstream
TOOLS
}

if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
    case $mode in
    run) install_with_apt "${run_packages[@]}" ;;
    test) install_with_apt "${test_packages[@]}" ;;
    cross) install_with_apt "${cross_packages[@]}" ;;
    windows) install_with_apt "${windows_packages[@]}" ;;
    esac
    exit
fi
if [ "$mode" = cross ] || [ "$mode" = windows ]; then
    echo "The $mode stage builds from Debian's sources and needs apt-get." >&2
    exit 1
fi

check_directly
if [ ${#absent[@]} -eq 0 ]; then
    echo "No apt-get here; the tools and libraries for '$mode' are all present."
    exit 0
fi
echo "No apt-get here, and these are missing:" >&2
debian_all=()
fedora_all=()
for entry in "${absent[@]}"; do
    IFS='|' read -r what debian fedora <<<"$entry"
    echo "  - $what (Debian/Ubuntu: $debian; Fedora: $fedora)" >&2
    read -ra words <<<"$debian"
    debian_all+=("${words[@]}")
    read -ra words <<<"$fedora"
    fedora_all+=("${words[@]}")
done
echo "Install them, for example:" >&2
echo "  Debian/Ubuntu: apt-get install $(printf '%s\n' "${debian_all[@]}" | sort -u | paste -sd ' ')" >&2
echo "  Fedora:        dnf install $(printf '%s\n' "${fedora_all[@]}" | sort -u | paste -sd ' ')" >&2
exit 1
