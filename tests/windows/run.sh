#!/usr/bin/env bash
# Proves the Windows release files under wine64 as a user would use them, on a virtual X display
# with a window manager (Openbox), each in a fresh wine prefix:
# - the zip's program: its window with its caption; Tab, Tab, Enter draws the default curve;
#   copying while another program holds the clipboard gives "Cannot open clipboard." and leaves
#   the clipboard as it was; the chart's copy reaches Windows programs as a bitmap and X as an
#   image, and stays after the program has ended; a bad cell gives the error box with its exact
#   text and title; started with show state 3 the window is maximised, with 7 minimised, with 2
#   and 1 normal;
# - the installer: silent for the current user (and for all users), the Start-menu entry and the
#   entry among the installed programs, the installed program starts, the uninstaller removes
#   everything.
# Every wait has a deadline and every failure says what failed.
# Usage: tests/windows/run.sh <zip> <setup.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DPARTITION_WINE_DISPLAY:-}" ]; then
    [ $# -eq 2 ] || { echo "usage: $0 <zip> <setup.exe>" >&2; exit 2; }
    zip=$(realpath "$1")
    setup=$(realpath "$2")
    # The helpers, cross-compiled next to the release files.
    helpers=$(dirname "$zip")/test-helpers
    mkdir -p "$helpers"
    for source in "$here"/helpers/*.cpp; do
        exe=$helpers/$(basename "$source" .cpp).exe
        if [ ! -f "$exe" ] || [ "$source" -nt "$exe" ] || [ "$here/helpers/Helper.h" -nt "$exe" ]; then
            x86_64-w64-mingw32-g++-posix -std=c++20 -municode -static -O2 -s -Wall -Wextra \
                -Werror -o "$exe" "$source"
        fi
    done
    export DPARTITION_WINE_DISPLAY=1
    XVFB_SCREEN=1600x1200x24 exec sh "$here/../x11/xvfb.sh" "$0" "$zip" "$setup" "$helpers"
fi
zip=$1 setup=$2 helpers=$3

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko to install, and no launchers of the host's desktop for the Start menu.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
work=$(mktemp -d)
# Wine's servers put their sockets in folders of their own under TMPDIR: these go with the rest.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
prefixes=()
finish() {
    local code=$? prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    done
    [ -n "${openbox:-}" ] && kill "$openbox" 2>/dev/null
    rm -rf "$work"
    exit $code
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok: $*"; }

# A command in the current prefix, with a deadline.
w() {
    timeout 120 "$wine" "$@"
}

# A fresh prefix with the fonts that Windows has under the names the program asks for: Liberation
# is Arial's metric twin; wine's own Tahoma (fonts-wine) draws the menus and boxes.
new_prefix() { # folder
    export WINEPREFIX=$1
    prefixes+=("$1")
    # One server for the whole test, so that no step waits for another to start.
    mkdir -p "$1"
    "$wineserver" -p || fail "wineserver for $1"
    timeout 300 "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot in $1"
    cat >"$work/fonts.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
    w regedit /S "$(winepath_w "$work/fonts.reg")" >/dev/null 2>&1 || fail "font substitutes"
}

winepath_w() { "$wine" winepath -w "$1" 2>/dev/null; }
winepath_u() { "$wine" winepath -u "$1" 2>/dev/null; }
# Runs a helper and prints what it printed. Its output goes through files, not pipes: a program
# that a helper starts inherits them and would hold a pipe open for as long as it runs.
helper() { # name arguments...
    local name=$1 out code=0
    shift
    out=$(mktemp -p "$work")
    w "$(winepath_w "$helpers/$name.exe")" "$@" </dev/null >"$out" 2>"$out.err" || code=$?
    tr -d '\r' <"$out"
    [ $code -eq 0 ] || tr -d '\r' <"$out.err" >&2
    return $code
}

# Until the command succeeds, at most `seconds`; returns false otherwise.
wait_until_quiet() { # seconds command...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}

# The same, failing with the reason.
wait_until() { # seconds reason command...
    local seconds=$1 reason=$2
    shift 2
    wait_until_quiet "$seconds" "$@" || fail "$reason (waited $seconds s)"
}

# The program's X window: of the class wine gives it (the executable's name), and managed by the
# window manager (wine has windows of its own of that class).
x_window() {
    local window
    for window in $(xdotool search --class 'dpartition.exe' 2>/dev/null); do
        if xprop -id "$window" WM_STATE | grep -q "window state:"; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# The number of pixels of the chart's green (clGreen) in an image file.
green_in() { # image file
    convert "$1" -fill black +opaque 'rgb(0,128,0)' -fill white -opaque 'rgb(0,128,0)' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The same in what the window shows.
green_pixels() { # X window
    import -window "$1" "$work/shot.png" 2>/dev/null && green_in "$work/shot.png"
}

shows_curve() { # X window
    local count
    count=$(green_pixels "$1") && [ "$count" -gt 300 ]
}

# A menu of the program is open: a visible window of its class that the window manager leaves
# alone.
menu_open() {
    local window
    for window in $(xdotool search --onlyvisible --class 'dpartition.exe' 2>/dev/null); do
        xprop -id "$window" WM_STATE | grep -q "window state:" || return 0
    done
    return 1
}

# Right click in the chart at stored (300, 200), 240 x 160 device-independent pixels, and the
# menu's item chosen by keyboard.
copy_chart() { # X window
    xdotool mousemove --window "$1" 240 160 click 3
    wait_until 10 "the chart's menu did not open" menu_open
    xdotool key Down Return
}

# Starts the program with a show state ("-" for none) and prints its Windows process id.
start_program() { # show state, Windows path of the program
    local id
    id=$(helper launch "$1" "$2") || fail "starting $2 with show state $1"
    echo "$id"
}

expect_box() { # process id, title, text
    local box
    box=$(helper read_box "$1" ok) || fail "no box for: $3"
    [ "$box" = "$(printf 'title: %s\ntext: %s\nbuttons: 1\nicons: 1' "$2" "$3")" ] ||
        fail "the box is not titled '$2' with the text '$3', one OK button and its icon: $box"
    pass "box '$2': $3"
}

close_program() { # process id
    local code
    code=$(helper close_window "$1") || fail "closing the program"
    [ "$code" = 0 ] || fail "the program ended with $code, not 0"
}

caption="Переходная характеристика"
chart_copy="bitmap 487x340"

# Openbox manages the windows: maximised and minimised are states of a window manager.
openbox >/dev/null 2>&1 &
openbox=$!
openbox_runs() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
wait_until 30 "Openbox did not start" openbox_runs

echo "== the zip's program"
new_prefix "$work/portable"
folder=$work/portable/drive_c/dpartition
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip") || fail "unzipping $zip"
program=$(find "$folder" -name dpartition.exe | head -n 1)
[ -n "$program" ] || fail "no dpartition.exe in $zip"
program=$(winepath_w "$program")

pid=$(start_program - "$program")
state=$(helper window_state "$pid" normal) || fail "no normal window"
[ "$state" = "normal $caption" ] || fail "window: '$state', expected 'normal $caption'"
wait_until 30 "no X window of the program" x_window
win=$(x_window)
# xprop escapes what is not ASCII unless its locale is UTF-8, and the caller may have no locale.
LC_ALL=C.UTF-8 xprop -id "$win" _NET_WM_NAME | grep -qF "\"$caption\"" ||
    fail "X window caption: $(LC_ALL=C.UTF-8 xprop -id "$win" _NET_WM_NAME)"
pass "window with the caption $caption"

[ "$(green_pixels "$win")" -eq 0 ] || fail "green in the chart before any calculation"
xdotool windowactivate --sync "$win"
xdotool key Tab Tab Return
wait_until 30 "Tab, Tab, Enter drew no curve" shows_curve "$win"
pass "Tab, Tab, Enter draws the curve ($(green_pixels "$win") green pixels)"

# Another program holds the clipboard open, with its text on it.
release=$work/release-clipboard
w "$(winepath_w "$helpers/clipboard.exe")" hold "earlier text" "$(winepath_w "$release")" \
    </dev/null >"$work/hold.txt" 2>&1 &
holder=$!
wait_until 30 "the clipboard was not held" grep -q '^held' "$work/hold.txt"
copy_chart "$win"
expect_box "$pid" dpartition "Cannot open clipboard."
touch "$release"
wait "$holder" || fail "the program holding the clipboard failed"
[ "$(helper clipboard)" = "text earlier text" ] ||
    fail "the failed copy changed the clipboard: $(helper clipboard)"
pass "a held clipboard keeps its content"

copy_chart "$win"
clipboard_has_chart() { [ "$(helper clipboard)" = "$chart_copy" ]; }
wait_until 30 "no bitmap of the chart on the clipboard" clipboard_has_chart
# As a program pastes on X: it asks which types are offered, then takes one. (Wine offers a
# type only once it has been asked for the types since the change.) xclip waits for the
# clipboard's owner without a deadline of its own.
x_has_image() {
    timeout 10 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png &&
        timeout 10 xclip -selection clipboard -t image/png -o >"$work/copy.png" 2>/dev/null &&
        [ "$(identify -format '%wx%h' "$work/copy.png" 2>/dev/null)" = 487x340 ]
}
wait_until 30 "X has no 487x340 image/png of the copy" x_has_image
[ "$(green_in "$work/copy.png")" -gt 300 ] || fail "the copy shows no curve"
pass "the copy: $chart_copy for Windows programs, image/png for X"

# A cell whose text is no number: Shift+Tab twice back to the coefficients.
xdotool windowactivate --sync "$win"
xdotool key shift+Tab shift+Tab
xdotool type --delay 50 "1,2,3"
xdotool key Tab Tab Return
expect_box "$pid" dpartition "'1,2,3' is not a valid floating point value."

# A copy that no program has read yet stays when the program ends: the program hands over the
# data it only promised until then. (Ended by force, it takes the copy with it.)
before=$(helper clipboard state)
xdotool windowactivate --sync "$win"
copy_chart "$win"
copied() {
    local now
    now=$(helper clipboard state) && [ "$now" != "$before" ] && [ "${now##* }" = yes ]
}
wait_until 30 "the second copy did not reach the clipboard" copied
close_program "$pid"
[ "$(helper clipboard)" = "$chart_copy" ] || fail "the copy is gone after the end: $(helper clipboard)"
rm -f "$work/copy.png"
x_has_image || fail "X lost the copy with the program"
pass "the copy stays after the program has ended, for Windows programs and for X"

# The show state of the start-up information; Openbox's view of the window agrees.
x_state() { # X window
    xprop -id "$1" _NET_WM_STATE WM_STATE
}
for entry in 3:maximized 7:minimized 2:normal 1:normal; do
    show=${entry%%:*} expected=${entry#*:}
    pid=$(start_program "$show" "$program")
    state=$(helper window_state "$pid" "$expected") ||
        fail "show state $show: $state"
    [ "$state" = "$expected $caption" ] || fail "show state $show gives '$state'"
    win=$(x_window) || fail "show state $show: no X window"
    seen=$(x_state "$win")
    case $expected in
    maximized) grep -q MAXIMIZED_VERT <<<"$seen" && grep -q MAXIMIZED_HORZ <<<"$seen" ;;
    minimized) grep -q "window state: Iconic" <<<"$seen" ;;
    normal) grep -q "window state: Normal" <<<"$seen" && ! grep -q MAXIMIZED <<<"$seen" ;;
    esac || fail "show state $show: Openbox sees $seen"
    close_program "$pid"
    pass "show state $show: $expected"
done
WINEPREFIX=$work/portable "$wineserver" -k

echo "== the installer"
new_prefix "$work/installed"
setup_w=$(winepath_w "$setup")
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\dpartition'
registered() { # hive, value
    w reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# Installs in a mode, starts the installed program, uninstalls; checks every step.
install_and_remove() { # mode, hive, folder of the Start menu's programs (Unix), options...
    local mode=$1 hive=$2 menu=$3 location folder file uninstall program args
    shift 3
    w "$setup_w" /S "$@" || fail "the installer ($mode) failed"
    location=$(registered "$hive" InstallLocation)
    [ -n "$location" ] || fail "$mode: no uninstall entry under $hive"
    [ "$(registered "$hive" DisplayName)" = dpartition ] || fail "$mode: no display name"
    uninstall=$(registered "$hive" QuietUninstallString)
    folder=$(winepath_u "$location")
    for file in dpartition.exe Qt6Widgets.dll platforms/qwindows.dll; do
        [ -f "$folder/$file" ] || fail "$mode: no $file in $folder"
    done
    [ -f "$menu/dpartition.lnk" ] || fail "$mode: no Start-menu entry in $menu"
    pass "$mode: installed into $location, in the Start menu and among the installed programs"

    pid=$(start_program - "$location\\dpartition.exe")
    state=$(helper window_state "$pid" normal) || fail "$mode: the installed program shows no window"
    [ "$state" = "normal $caption" ] || fail "$mode: installed program's window: $state"
    close_program "$pid"
    pass "$mode: the installed program starts"

    # As registered: the quoted program, then its options. The uninstaller goes on in a copy of
    # itself and returns at once: its work is awaited by its results.
    program=${uninstall#\"}
    program=${program%%\"*}
    read -ra args <<<"${uninstall#\""$program"\"}"
    w "$program" "${args[@]}" || fail "$mode: the uninstaller failed"
    uninstalled() {
        [ ! -e "$folder" ] && [ ! -e "$menu/dpartition.lnk" ] &&
            [ -z "$(registered "$hive" InstallLocation)" ]
    }
    if ! wait_until_quiet 60 uninstalled; then
        fail "$mode: the uninstaller left $(find "$folder" "$menu/dpartition.lnk" 2>/dev/null |
            head -n 5) $(registered "$hive" InstallLocation)"
    fi
    pass "$mode: the uninstaller removes everything"
}
users=$WINEPREFIX/drive_c/users
install_and_remove "for the current user" HKCU \
    "$users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
install_and_remove "for all users" HKLM \
    "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" /AllUsers

echo "== all Windows checks passed"
