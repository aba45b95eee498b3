#!/usr/bin/env bash
# The screen-reader trials: runs trials.py with the window under Orca, in a session of its own made
# by the session runner (ORCA_SESSION, by default orca-session in the folder "shared" beside the
# project's), then says for each moment what Orca said and whether the expected words were heard.
#   usage: tests/orca/run.sh [BUILD_DIR] [OUT_DIR]    (defaults: build/dev, build/orca)
# ONLY="check graph" runs some trials of trials.py (by their names) instead of all.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$root/build/dev}")
out=$(realpath -m "${2:-$root/build/orca}")
session=${ORCA_SESSION:-$root/../shared/orca-session}
[ -x "$build/janela/deadlock" ] || { echo "run.sh: no $build/janela/deadlock; build first" >&2; exit 2; }
[ -x "$session" ] || { echo "run.sh: no session runner at $session (set ORCA_SESSION)" >&2; exit 2; }
mkdir -p "$out"
export DEADLOCK_APP="$build/janela/deadlock" MARKS="$out/marks.txt" EXPECT="$out/expected.json"
export ORCA_SPEECH="$out/speech.txt" EXEMPLOS="$root/exemplos"
"$session" "cd '$out' && /usr/bin/python3 '$here/trials.py'"
/usr/bin/python3 "$here/heard.py" "$out/speech-debug.log" "$out/marks.txt" "$out/expected.json" "$out/timeline.txt"
