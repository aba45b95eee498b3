#!/usr/bin/env bash
# The window and its welcome box come up when the window manager starts just
# after the program, as a session's autostart does: openbox drops a map
# request made while it takes over the screen. Each try starts the program
# on a fresh virtual screen, then openbox after a delay, and waits for the
# box over the window: two viewable windows titled DeadLock.
#   late_window_manager.sh DEADLOCK
set -euo pipefail
export LC_ALL=C  # the delays are written with a point
deadlock=$1

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    # A desktop's session bus, where Qt looks for the accessibility bus.
    exec dbus-run-session -- "$0" "$@"
fi

folder=$(mktemp -d)
chmod 700 "$folder"
export XDG_RUNTIME_DIR=$folder
pids=()
xvfb=
stop() {
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap 'stop "${pids[@]}" $xvfb; rm -rf "$folder"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >/dev/null 2>"$folder/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
done
[ -s "$folder/display" ] || { cat "$folder/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$folder/display")"

failed=0
for delay in $(seq 0 0.0025 0.05); do
    "$deadlock" >/dev/null 2>"$folder/deadlock.log" &
    pids=($!)
    sleep "$delay"
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    pids+=($!)
    shown=0
    for _ in $(seq 100); do
        shown=$( (xdotool search --onlyvisible --name '^DeadLock$' 2>/dev/null || true) | wc -l)
        [ "$shown" -ge 2 ] && break
        sleep 0.1
    done
    stop "${pids[@]}"
    pids=()
    if [ "$shown" -lt 2 ]; then
        echo "openbox started $delay s after the program: $shown of the window and its box shown after 10 s" >&2
        failed=1
    fi
done
exit "$failed"
