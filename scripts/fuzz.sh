#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs each for a bounded
# time, starting from the committed seed corpus fuzz/corpus/<target>/ alone with a fixed random
# seed, so that every run tries the same inputs first. New inputs go to build-fuzz/corpus/<target>/
# (emptied at each run; the committed seeds are never touched); a crash, a leak, a hang or a
# sanitizer report stops that target, leaves the input in build-fuzz/artifacts/<target>/ and
# fails the run. Keep every input found this way as a case in tests/reliability/.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 10 s each, all targets)
# PP_FUZZ_SEED=N fuzzes from another seed, PP_FUZZ_SEED=random from a new one.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(particle_config png_check mp3_check embedded_texture sdl_picture script_line command_line)
fi
build=build-fuzz
seed=${PP_FUZZ_SEED:-1}
[ "$seed" = random ] && seed=$(( (RANDOM << 15 | RANDOM) + 1 ))
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

scripts/install-deps.sh test
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPP_SANITIZE=ON -DPP_FUZZ=ON -DPP_BUILD_TESTS=OFF -DPP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

asan_options="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/reliability/system-leaks.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
total=0
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    rm -rf "$work"
    mkdir -p "$work" "$artifacts"
    dict=()
    if [ -f "fuzz/dict/$target.dict" ]; then
        dict=(-dict="fuzz/dict/$target.dict")
    fi
    log="$build/fuzz-$target.log"
    # System libraries have no frame pointers: a leak's stack reaches past them only this way.
    export ASAN_OPTIONS="$asan_options"
    if [ "$target" = sdl_picture ]; then
        export ASAN_OPTIONS="$asan_options:fast_unwind_on_malloc=0"
    fi
    echo "fuzz: $target for ${seconds}s from seed $seed (PP_FUZZ_SEED=$seed replays it)"
    if ! "$build/fuzz/$target" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" \
        "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
        echo "fuzz: $target FAILED; input kept in $artifacts; log in $log" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" >&2 || tail -20 "$log" >&2
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz: $target ran ${runs:-0} inputs; corpus $(find "$work" -type f | wc -l) files"
    total=$(( total + ${runs:-0} ))
done
echo "fuzz: ${total} inputs in all"
exit "$status"
