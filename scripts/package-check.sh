#!/usr/bin/env bash
# Checks what installing and packaging produce: installs a built tree into a staging folder,
# validates the launcher entry, the AppStream metadata and the manual page, checks that the
# installed programs are stripped, then builds the Debian package and runs lintian on it.
#   scripts/package-check.sh [build dir]      (default build/dev, configured and built)
set -euo pipefail
export PATH
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/dev}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package check: $*" >&2
    exit 1
}

# Runs a validator that must pass without a word: any output counts as a failure, hints too.
silent_pass() {
    local output
    if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
        printf '%s\n' "$output" >&2
        fail "$1 reports the above"
    fi
}

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
share=$stage/usr/share

echo "-- desktop-file-validate"
silent_pass desktop-file-validate "$share/applications/dpartition.desktop"

echo "-- appstreamcli validate"
metainfo=("$share"/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata installed"
# --strict fails on warnings as well as errors; --pedantic shows the finest hints too.
appstreamcli validate --no-net --strict --pedantic "${metainfo[@]}"
appstreamcli validate-tree --no-net --strict --pedantic "$stage"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\"" "${metainfo[@]}" ||
    fail "the metadata does not name release $version"

echo "-- icons, manual page, program"
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x$size/apps/dpartition.png" ] || fail "no ${size}x$size icon"
done
[ -f "$share/icons/hicolor/scalable/apps/dpartition.svg" ] || fail "no scalable icon"
# man reports what groff finds wrong with the page.
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$share/man/man1/dpartition.1.gz" 2>&1 >/dev/null) || fail "man cannot format the page"
    [ -z "$warnings" ] || { printf '%s\n' "$warnings" >&2; fail "the manual page has warnings"; }
fi
programs=("$stage/usr/bin/dpartition")
case $(uname -s) in
Linux | *BSD) programs+=("$stage/usr/libexec/dpartition/dpartition-clipboard") ;;
esac
for program in "${programs[@]}"; do
    [ -f "$program" ] || fail "${program#"$stage"} is not installed"
    if readelf -S --wide "$program" | grep -Eq '\.symtab|\.debug_'; then
        fail "the installed ${program#"$stage"} still has symbols or debug information"
    fi
done

if ! command -v dpkg-shlibdeps >/dev/null || ! command -v lintian >/dev/null; then
    echo "-- no dpkg-shlibdeps or lintian here: the Debian package is not built"
    exit 0
fi
echo "-- cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null
deb=("$work"/deb/dpartition_*.deb)
[ -f "${deb[0]}" ] || fail "cpack made no package"
dpkg-deb --field "${deb[0]}" Package Version Depends Recommends
[ "$(dpkg-deb --field "${deb[0]}" Version)" = "$version" ] || fail "the package is not version $version"
dpkg-deb --field "${deb[0]}" Depends | grep -q "libqt6widgets6" ||
    fail "the dependencies were not computed from the program"

echo "-- lintian"
status=0
lintian --fail-on error,warning --display-info "${deb[0]}" >"$work/lintian.txt" 2>&1 || status=$?
# Its advice against running as root is no finding about the package.
grep -v "running with root privileges" "$work/lintian.txt" || true
[ $status -eq 0 ] || fail "lintian found errors or warnings"
