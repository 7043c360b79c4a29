#!/usr/bin/env bash
# Makes sure that the tools and libraries for a command are there. With apt-get (Debian, Ubuntu)
# it installs the packages that are missing, as root or through sudo. Elsewhere it looks for the
# tools and libraries themselves, names the packages that hold what is missing, and fails only
# then.
#   scripts/install-deps.sh run     building and starting the program (scripts/run.sh)
#   scripts/install-deps.sh test    building and running every test (scripts/test.sh)
#   scripts/install-deps.sh cross   the calculation layer for other platforms
#                                   (scripts/test-cross.sh); Debian's packages, apt-get only
#   scripts/install-deps.sh windows the program for Windows, its zip and installer, and their
#                                   tests under wine (scripts/build-windows.sh,
#                                   tests/windows/run.sh); Debian's packages, apt-get only
set -euo pipefail
export PATH

# The packages of each purpose, each named once, one a line: the Debian package(s); the Fedora
# package(s); how to tell without apt-get that what they hold is there ("-": not looked for,
# only installed where apt-get is); what it is.
declare -A packages
packages[build]="
cmake       | cmake       | cmake_at_least 3.25 | CMake 3.25 or newer
ninja-build | ninja-build | tool ninja          | Ninja
g++         | gcc-c++     | tool c++ g++        | a C++20 compiler (GCC 12 or newer)
libmpfr-dev | mpfr-devel  | header mpfr.h       | GNU MPFR (headers and library)"
packages[program]="
qt6-base-dev          | qt6-qtbase-devel      | qt                   | Qt 6.4+: Widgets (and Test)
libgl-dev             | mesa-libGL-devel      | qt                   | OpenGL headers for Qt Widgets
libxcb1-dev           | libxcb-devel          | header xcb/xcb.h     | xcb headers, for the keeper
fonts-dejavu-core     | dejavu-sans-fonts     | font_file dejavu     | the DejaVu fonts
fonts-liberation      | liberation-sans-fonts | font Liberation Sans | Liberation Sans (as Arial)
qt6-translations-l10n | qt6-qttranslations    | qt_russian           | Qt's Russian translations
qt6-svg-dev           | qt6-qtsvg-devel       | -                    | Qt SVG, to save the chart as SVG"
packages[gtest]="
libgtest-dev | gtest-devel | cmake_package GTest | GoogleTest
googletest   | -           | -                   | GoogleTest's sources, for cross builds"
packages[tests]="
libbenchmark-dev      | google-benchmark-devel | cmake_package benchmark | Google Benchmark
clang libclang-rt-dev | clang compiler-rt      | fuzzer                  | clang with libFuzzer
clang-format-16       | clang-tools-extra      | formatter 16            | clang-format 16 or newer
python3               | python3                | tool python3            | Python 3
poppler-utils         | poppler-utils          | tool pdftotext          | pdftotext, to read a saved PDF"
packages[x11]="
xvfb        | xorg-x11-server-Xvfb | tool xvfb-run | xvfb-run
xauth       | xorg-x11-xauth       | tool xauth    | xauth
xclip       | xclip                | tool xclip    | xclip
xdotool     | xdotool              | tool xdotool  | xdotool
x11-utils   | xprop                | tool xprop    | xprop
openbox     | openbox              | tool openbox  | Openbox, for the frame test
imagemagick | ImageMagick          | -             | ImageMagick, for scripts/screenshot.sh"
packages[packaging]="
desktop-file-utils | desktop-file-utils | tool desktop-file-validate | desktop-file-validate
appstream          | appstream          | tool appstreamcli          | appstreamcli
lintian            | -                  | -                          | lintian, for the package
file               | -                  | -                          | file, for lintian"
packages[dpkg]="
dpkg-dev | - | - | dpkg-shlibdeps, and dpkg-source for apt-get source"
packages[cross]="
make                       | - | - | make, for MPFR
g++-aarch64-linux-gnu      | - | - | the compiler for 64-bit Arm Linux
qemu-user                  | - | - | qemu-user, to run it
g++-mingw-w64-x86-64-posix | - | - | the compiler for 64-bit Windows
wine64                     | - | - | wine64, to run it"
packages[windows]="
g++-mingw-w64-x86-64-posix | - | - | the compiler for 64-bit Windows
qt6-base-dev               | - | - | the host's Qt tools (moc, rcc, uic) for Qt for Windows
qt6-translations-l10n      | - | - | Qt's Russian translations, shipped with the program
make                       | - | - | make, for MPFR
xz-utils                   | - | - | xz, for Debian's source packages
python3                    | - | - | Python 3, for the notices of Qt's third-party code
icoutils                   | - | - | icotool, for the program's icon
nsis                       | - | - | makensis, for the installer
wine64                     | - | - | wine64, to try the program and the installer
fonts-wine                 | - | - | wine's Tahoma, for menus and boxes under wine
fonts-liberation           | - | - | Liberation Sans, for Arial under wine"

# The purposes each command needs.
declare -A purposes=(
    [run]="build program"
    [test]="build program gtest tests x11 packaging dpkg"
    [cross]="build gtest dpkg cross"
    [windows]="build dpkg windows x11"
)
# Only with apt-get: they build from Debian's source packages.
apt_only=(cross windows)

mode=${1:-test}
if [ -z "${purposes[$mode]+set}" ]; then
    echo "usage: $0 $(printf '%s\n' "${!purposes[@]}" | sort | paste -sd '|')" >&2
    exit 2
fi

# The lines of the mode's tables: Debian|Fedora|check|what, without the padding.
rows() {
    local purpose
    for purpose in ${purposes[$mode]}; do
        sed -e '/^$/d' -e 's/ *| */|/g' -e 's/ *$//' <<<"${packages[$purpose]}"
    done
}

install_with_apt() {
    local missing=() package status
    for package in $(rows | cut -d'|' -f1 | tr ' ' '\n' | sort -u); do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
        if [ "$status" != "install ok installed" ]; then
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

if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
    install_with_apt
    exit
fi
if [[ " ${apt_only[*]} " == *" $mode "* ]]; then
    echo "The $mode stage builds from Debian's source packages and needs apt-get." >&2
    exit 1
fi

# Without apt-get: the checks of the tables' third column. Each succeeds when what it looks for
# is there. No grep -q at the end of a pipe: it leaves before the writer has written all, which
# pipefail counts as a failure.
version_at_least() { # have, want
    [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}
cmake_at_least() { # version
    command -v cmake >/dev/null &&
        version_at_least "$(cmake --version | sed -n 's/^cmake version \([0-9.]*\).*/\1/p')" "$1"
}
tool() { # name...: any of them
    local name
    for name in "$@"; do
        command -v "$name" >/dev/null && return 0
    done
    return 1
}
header() { # C or C++ header
    echo "#include <$1>" | c++ -x c++ -fsyntax-only - 2>/dev/null
}
font_file() { # part of a font file's name
    command -v fc-list >/dev/null && fc-list : file | grep -i "$1" >/dev/null
}
font() { # family
    command -v fc-list >/dev/null && fc-list : family | grep -x "$*" >/dev/null
}
qt_russian() {
    local file
    for file in /usr/share/qt6/translations/qtbase_ru.qm /usr/lib*/qt6/translations/qtbase_ru.qm; do
        [ -f "$file" ] && return 0
    done
    return 1
}
formatter() { # least major version; the style needs InsertBraces
    local program
    program=$(command -v clang-format-16 || command -v clang-format) || return 1
    version_at_least "$("$program" --version | sed -n 's/.*version \([0-9.]*\).*/\1/p')" "$1"
}
# clang with its libFuzzer runtime, as the fuzz build uses them.
fuzzer() {
    command -v clang++ >/dev/null || return 1
    local probe status=0
    probe=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
        >/dev/null 2>&1 || status=1
    rm -rf "$probe"
    return $status
}
# The libraries, as the build asks for them: one small project configured once for all of them.
found_packages=
cmake_package() { # name
    if [ -z "$found_packages" ]; then
        local probe names
        names=$(rows | cut -d'|' -f3 | sed -n 's/^cmake_package //p' | paste -sd ' ')
        probe=$(mktemp -d)
        mkdir "$probe/src"
        {
            echo 'cmake_minimum_required(VERSION 3.25)'
            echo 'project(probe LANGUAGES CXX)'
            echo "find_package(Qt6 6.4 QUIET COMPONENTS Widgets Test)"
            echo "foreach(name $names)"
            echo '    find_package(${name} QUIET)'
            echo 'endforeach()'
            echo "foreach(name Qt6Widgets Qt6Test $names)"
            echo '    if(${name}_FOUND)'
            echo '        message(STATUS "found: ${name}")'
            echo '    endif()'
            echo 'endforeach()'
        } >"$probe/src/CMakeLists.txt"
        found_packages=$(cmake -G Ninja -S "$probe/src" -B "$probe/build" 2>&1 |
            sed -n 's/^-- found: //p' | paste -sd ' ')" "
        rm -rf "$probe"
    fi
    [[ " $found_packages " == *" $1 "* ]]
}
qt() {
    cmake_package Qt6Widgets && { [ "$mode" != test ] || cmake_package Qt6Test; }
}

# Headers and libraries are looked for with the compiler and CMake, so only once those are there.
basics=1
cmake_at_least 3.25 && tool ninja && tool c++ g++ || basics=0
absent=()
while IFS='|' read -r debian fedora check what; do
    [ "$check" = - ] && continue
    read -ra words <<<"$check"
    case ${words[0]} in
    header | cmake_package | qt)
        if [ $basics -eq 0 ]; then
            absent+=("$what (looked for once the tools above are there)|$debian|$fedora")
            continue
        fi
        ;;
    esac
    "${words[@]}" || absent+=("$what|$debian|$fedora")
done < <(rows)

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
