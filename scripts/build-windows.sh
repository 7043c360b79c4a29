#!/usr/bin/env bash
# Builds the program for 64-bit Windows with MinGW-w64 and makes its two release files:
#   build/windows/dpartition-<version>-win64.zip   the program in a folder, to unzip and start
#   build/windows/dpartition-<version>-setup.exe   its installer (NSIS)
# Qt is built once from Debian's source package into a cache outside the clone
# (scripts/windows/build-qt.sh, half an hour on two cores), MPFR from Debian's sources on
# mini-gmp. Both are LGPL-3 and stay DLLs beside the program, so that a user can replace them;
# the C++ runtime's DLLs go beside them too, one runtime for the whole process. The licence
# texts of everything shipped go in the folder "licenses".
# Usage: scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
jobs=$(nproc)
triplet=x86_64-w64-mingw32

step() { echo "== windows: $* (at $SECONDS s)"; }
fail() {
    echo "windows build failed: $*" >&2
    exit 1
}

scripts/install-deps.sh windows
mkdir -p "$out"

step "Qt for Windows (kept in a cache)"
qt=$(scripts/windows/build-qt.sh "$jobs" | tail -n 1)
[ -f "$qt/.complete" ] || fail "no finished Qt in $qt"

step "MPFR as a DLL"
mpfr=$out/mpfr
scripts/build-mpfr.sh "$out/src" "$triplet" "$triplet-gcc-posix" "$mpfr/static" "$jobs" ||
    fail "building MPFR"
if [ ! -f "$mpfr/bin/libmpfr-6.dll" ] || [ "$mpfr/static/lib/libmpfr.a" -nt "$mpfr/bin/libmpfr-6.dll" ]; then
    mkdir -p "$mpfr/bin" "$mpfr/lib"
    # MPFR's own build makes a DLL only on a full GMP: the static library, whole, becomes one
    # that exports every function, under the name MPFR's DLLs have.
    "$triplet-gcc-posix" -shared -shared-libgcc -s -o "$mpfr/bin/libmpfr-6.dll" \
        -Wl,--whole-archive "$mpfr/static/lib/libmpfr.a" -Wl,--no-whole-archive \
        -Wl,--out-implib,"$mpfr/lib/libmpfr.dll.a" || fail "linking libmpfr-6.dll"
fi

step "the program"
build=$out/build
# Qt's toolchain file finds the target Qt and the host's tools, and loads ours for the compiler.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/$triplet-dll.cmake" \
    -DDPARTITION_WERROR=ON -DDPARTITION_BUILD_TESTS=OFF -DDPARTITION_BUILD_BENCH=OFF \
    -DMPFR_USE_MINI_GMP=ON -DMPFR_INCLUDE_DIR="$mpfr/static/include" \
    -DMPFR_LIBRARY="$mpfr/lib/libmpfr.dll.a" >"$out/cmake.log" 2>&1 ||
    { cat "$out/cmake.log"; fail "configuring the program"; }
cmake --build "$build" -j "$jobs" --target dpartition || fail "building the program"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no version in $build/CMakeCache.txt"

step "the program's folder"
name=dpartition-$version-win64
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" "$stage/licenses"
strip=$triplet-strip
"$strip" -o "$stage/dpartition.exe" "$build/app/dpartition.exe"
"$strip" -o "$stage/platforms/qwindows.dll" "$qt/plugins/platforms/qwindows.dll"
"$strip" -o "$stage/styles/qwindowsvistastyle.dll" "$qt/plugins/styles/qwindowsvistastyle.dll"
# Qt's texts in Russian: the host's file, of the same Qt version.
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"

# Every DLL that the program and its plugins load, found by their imports: Qt's, MPFR's and the
# C++ runtime's go beside the program; the system's (those wine has, and the API sets) do not.
search=("$qt/bin" "$mpfr/bin" "/usr/lib/gcc/$triplet/$("$triplet-gcc-posix" -dumpversion)"
    "/usr/$triplet/lib")
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
imports() { # file
    "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
pending=("$stage/dpartition.exe" "$stage/platforms/qwindows.dll" "$stage/styles/qwindowsvistastyle.dll")
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while IFS= read -r dll; do
        [ -e "$stage/$dll" ] && continue
        found=
        for folder in "${search[@]}"; do
            [ -f "$folder/$dll" ] && { found=$folder/$dll; break; }
        done
        if [ -n "$found" ]; then
            "$strip" --strip-unneeded -o "$stage/$dll" "$found"
            pending+=("$stage/$dll")
        elif [[ ${dll,,} != api-ms-win-* ]] && [ ! -f "$system_dlls/${dll,,}" ]; then
            fail "$(basename "$file") needs $dll, which is neither the system's nor found in ${search[*]}"
        fi
    done < <(imports "$file")
done

# The licences: ours, the (L)GPL-3.0 texts that Qt, MPFR and the C++ runtime come under, the
# notices of the code built into Qt, and those of the C++ runtime and MinGW-w64's start-up code.
licenses=$stage/licenses
mpfr_src=$(find "$out/src" -maxdepth 1 -type d -name 'mpfr4-*' | head -n 1)
cp LICENSE "$licenses/dpartition-MIT.txt"
cp "$mpfr_src/COPYING.LESSER" "$licenses/LGPL-3.0.txt"
cp "$mpfr_src/COPYING" "$licenses/GPL-3.0.txt"
cp "$qt/licenses/Qt-third-party-notices.txt" "$licenses/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licenses/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licenses/MinGW-w64-runtime.txt"
package_of() { # folder of a source package's files, package name
    basename "$(find "$1" -maxdepth 1 -name "$2_*.dsc" | head -n 1)" .dsc
}
qt_source=$(package_of "$qt/source" qt6-base)
mpfr_source=$(package_of "$out/src" mpfr4)
gmp_source=$(package_of "$out/src" gmp)
sed -e "s/@VERSION@/$version/g" -e "s/@QT_SOURCE@/$qt_source/g" \
    -e "s/@MPFR_SOURCE@/$mpfr_source/g" -e "s/@GMP_SOURCE@/$gmp_source/g" \
    packaging/windows/licenses.txt.in >"$licenses/README.txt"
# The sources of the LGPL libraries, to publish beside the release files.
mkdir -p "$out/sources"
cp "$qt/source/"*.dsc "$qt/source/"*.tar.* "$out/src/"*.dsc "$out/src/"*.tar.* "$out/sources/"

step "the zip"
zip=$out/$name.zip
rm -f "$zip"
(cd "$out" && cmake -E tar cf "$zip" --format=zip "$name") || fail "zipping $name"

step "the installer"
# The installer copies exactly these files and its uninstaller removes exactly them; $INSTDIR is
# NSIS's own variable.
lists=$out/installer
rm -rf "$lists"
mkdir -p "$lists"
# shellcheck disable=SC2016
(
    export LC_ALL=C
    cd "$stage"
    find . -type d | sort | while IFS= read -r folder; do
        folder=${folder#./}
        [ "$folder" = . ] && folder=
        printf 'SetOutPath "$INSTDIR%s"\n' "${folder:+\\${folder//\//\\}}"
        find "./$folder" -mindepth 1 -maxdepth 1 -type f | sort | while IFS= read -r file; do
            printf 'File "%s"\n' "$stage/${file#./}"
        done
    done >"$lists/install.nsh"
    find . -type f | sort | while IFS= read -r file; do
        file=${file#./}
        printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done >"$lists/uninstall.nsh"
    find . -mindepth 1 -type d | sort -r | while IFS= read -r folder; do
        folder=${folder#./}
        printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
    done >>"$lists/uninstall.nsh"
)
setup=$out/dpartition-$version-setup.exe
makensis -V2 -DVERSION="$version" -DOUTFILE="$setup" -DLISTS="$lists" \
    -DICON="$build/app/dpartition.ico" -DLICENSE="$root/LICENSE" \
    packaging/windows/dpartition.nsi || fail "makensis"

step "done"
ls -l "$zip" "$setup"
