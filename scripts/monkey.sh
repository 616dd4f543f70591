#!/usr/bin/env bash
# A monkey storm of any length against the headless game: seeded random taps (mostly on
# sprites), drags, cancels, keys, the focus keys, the back key, trips to the background (with a
# touch now and then while there) and waits, with the game's invariants checked after every
# step and every frame.
# Usage: scripts/monkey.sh EVENTS SEED [DRIVER_OPTION...]   e.g. scripts/monkey.sh 1000000 7
# On failure it prints the seed and the event index and leaves a driver script that replays
# the run up to there.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
    echo "usage: scripts/monkey.sh EVENTS SEED [DRIVER_OPTION...]" >&2
    exit 2
fi
events=$1
seed=$2
shift 2
build=${PP_BUILD_DIR:-build-rel}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_WERROR=ON >/dev/null
fi
cmake --build "$build" -j"$jobs" --target pp-monkey picture-pairs >/dev/null

mkdir -p "$build/monkey"
replay="$build/monkey/seed-$seed"
status=0
"$build/tests/reliability/pp-monkey" "$events" "$seed" "$replay" "$@" || status=$?
if [ "$status" -ne 0 ]; then
    steps=$(grep -cv '^#' "$replay.script" || true)
    echo "monkey: seed $seed failed (status $status) after $steps steps; to replay it:" >&2
    echo "  $build/picture-pairs --headless --random \"\$(cat $replay.random)\" $* --script $replay.script" >&2
    if [ "$(wc -c <"$replay.random")" -gt 120000 ]; then
        echo "  (the --random list is too long for one argument: replay a shorter run with the same seed)" >&2
    fi
fi
exit "$status"
