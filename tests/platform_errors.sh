#!/bin/sh
# Without a window system the program says why in one line and ends with status 1.
# $1: the zavav executable.
program=$1
failed=0
check() {
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" "$program" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ "${err#zavav: }" = "$err" ]; then
        echo "FAILED with $*: status $status, $lines lines:"
        printf '%s\n' "$err"
        failed=1
    fi
}
check QT_QPA_PLATFORM=bogus
check QT_QPA_PLATFORM='bogus;xcb'
check QT_QPA_PLATFORM=xcb
check WAYLAND_DISPLAY=zavav-no-such-wayland-display
check WAYLAND_DISPLAY=/nonexistent/wayland-0 QT_QPA_PLATFORM=wayland
check DISPLAY=:99999
check
exit $failed
