#!/usr/bin/env bash
# Runs a command under a real X server: the one DISPLAY names or, without
# one, a virtual screen (Xvfb) with a window manager (openbox) in a D-Bus
# session, started here and stopped when the command ends.
set -euo pipefail

if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

for programa in Xvfb openbox dbus-run-session; do
    if ! command -v "$programa" >/dev/null; then
        echo "with_x_server: $programa is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done

# A desktop session has a D-Bus session bus, where Qt looks for the
# accessibility bus; without one, every program started would try to launch
# a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

pasta=$(mktemp -d)
xvfb=
openbox=
termina() {
    for servidor in $openbox $xvfb; do
        kill "$servidor" 2>/dev/null || true
        wait "$servidor" 2>/dev/null || true
    done
    rm -rf "$pasta"
}
trap termina EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$pasta/display" 2>"$pasta/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$pasta/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$pasta/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$pasta/display" ] || { echo "with_x_server: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$pasta/display")"

openbox --sm-disable >"$pasta/openbox.log" 2>&1 &
openbox=$!

# Not exec: the trap stops both servers afterwards.
"$@"
