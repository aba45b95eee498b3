#!/usr/bin/env bash
# The README's examples as a reader types them: each "$ " command of its sh
# blocks (with the lines that continue it, after a "\" or a "|"), run from
# the project folder with the built programs on the PATH, must print the
# lines that follow it, standard error included, up to the next command.
#   readme_examples.sh README.md PROGRAM_FOLDER...
set -euo pipefail
readme=$1
shift
for folder in "$@"; do PATH="$folder:$PATH"; done
export PATH
cd "$(dirname "$readme")"

failed=0
checked=0
command=
expected=
continues=0
check() {
    [ -n "$command" ] || return 0
    checked=$((checked + 1))
    local actual
    actual=$(bash -c "$command" 2>&1 || true)
    if [ "$actual" != "$expected" ]; then
        echo "README, \$ $command"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
        failed=1
    fi
    command=
    expected=
}

in_block=0
while IFS= read -r line; do
    if [ "$in_block" = 0 ]; then
        [ "$line" = '```sh' ] && in_block=1
        continue
    fi
    if [ "$line" = '```' ]; then
        check
        in_block=0
        continues=0
        continue
    fi
    if [[ $line == '$ '* ]]; then
        check
        command=${line#'$ '}
    elif [ "$continues" = 1 ]; then
        command+=$'\n'"$line"
    elif [ -n "$command" ]; then
        expected+=${expected:+$'\n'}$line
        continue
    else
        continue
    fi
    if [[ $line == *'\' || $line == *'|' ]]; then continues=1; else continues=0; fi
done <"$readme"

if [ "$checked" = 0 ]; then
    echo "README: no example found" >&2
    exit 1
fi
echo "README: $checked examples checked"
exit "$failed"
