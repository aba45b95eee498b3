#!/usr/bin/env bash
# The robustness checks: every test built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target over its committed starting
# corpus and for a bounded time (FUZZ_SECONDS per target, 30 by default: six
# targets, the three minutes that three took at 60 s).
# It needs the test packages: ./test.sh installs them first, or
# scripts/setup.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "robustez: building every test with AddressSanitizer and UndefinedBehaviorSanitizer into build/asan"
cmake --preset asan >/dev/null
cmake --build --preset asan
echo "robustez: running the tests under the sanitizers"
ctest --preset asan -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "robustez: building the fuzz targets into build/fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

segundos=${FUZZ_SECONDS:-30}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Graphviz's libraries keep some of what they lay out: not our leaks.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0:external_symbolizer_path=/usr/lib/llvm-14/bin/llvm-symbolizer
for alvo in conversoes fluxo cenario conferencia exportacoes grafo; do
    fuzzer=build/fuzz/fuzz/fuzz_$alvo
    sementes=fuzz/corpus/$alvo
    # New inputs go to a folder of the build, so the committed corpus stays small.
    trabalho=build/fuzz/corpus/$alvo
    registro=build/fuzz/$alvo.log
    mkdir -p "$trabalho"

    echo "fuzz: $alvo: the starting corpus, then $segundos s of fuzzing (log in $registro)"
    if ! { "$fuzzer" "$sementes"/* &&
           "$fuzzer" "$trabalho" "$sementes" -max_total_time="$segundos" -timeout=10 \
               -print_final_stats=1 -artifact_prefix="build/fuzz/$alvo-"; } >"$registro" 2>&1; then
        tail -n 60 "$registro" >&2
        echo "fuzz: $alvo: FAILED on a starting input (named above) or on a new input saved as build/fuzz/$alvo-*" >&2
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|new_units_added)' "$registro"
done
