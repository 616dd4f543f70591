#!/usr/bin/env bash
# The process figures, run under a virtual X display whose screen file is in $FRAMEBUFFER_DIR
# (Xvfb -br -fbdir): several runs of each, one "name value" line per run on standard output.
# Usage: figures.sh BUILD_DIR RUNS   (set PEER_COMMAND to measure a peer program the same way)
set -euo pipefail
build=$1
runs=$2
here=$(cd "$(dirname "$0")" && pwd)
game=$build/picture-pairs
probe=$build/bench/process/process_probe
screen=$FRAMEBUFFER_DIR/Xvfb_screen0
window=(--window 768x1024)
# Two pixels per design unit: the 2x pictures.
window2x=(--window 1536x2048)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The probe's field NAME from its one line of output in FILE.
field() { sed -n "s/^probe:.* $2=\([-0-9.]*\).*/\1/p" "$1" | head -1; }

# A whole game must end on a finished board, or its memory figure means nothing.
finished() { grep -q '"pairActive":\[0,0,0,0,0,0,0,0\]' "$1"; }

for ((run = 1; run <= runs; run++)); do
    # Start to the first frame: the game's own report, and the first pixels seen from outside.
    "$probe" --framebuffer "$screen" --timeout 20 -- \
        "$game" "${window[@]}" --report-startup --script "$here/first_frame.script" \
        >"$work/start.txt" 2>/dev/null
    echo "startup_report $(sed -n 's/^startup: first frame presented after \([0-9.]*\) s$/\1/p' "$work/start.txt")"
    echo "startup_pixels $(field "$work/start.txt" first_pixels_s)"

    # Peak memory after a scripted whole game of Level_3, headless and on the real window.
    "$probe" --timeout 60 -- "$game" --headless --start-scene Level_3 --random 0,0 \
        --script "$here/level3_whole_game.script" >"$work/headless.txt" 2>/dev/null
    finished "$work/headless.txt" && echo "rss_headless_kb $(field "$work/headless.txt" max_rss_kb)"
    "$probe" --timeout 60 -- "$game" "${window[@]}" --start-scene Level_3 --random 0,0 \
        --script "$here/level3_whole_game.script" >"$work/window.txt" 2>/dev/null
    finished "$work/window.txt" && echo "rss_window_kb $(field "$work/window.txt" max_rss_kb)"

    # The same two at 1536 x 2048, drawn from the 2x pictures.
    "$probe" --framebuffer "$screen" --timeout 20 -- \
        "$game" "${window2x[@]}" --report-startup --script "$here/first_frame.script" \
        >"$work/start2x.txt" 2>/dev/null
    echo "startup_report_2x $(sed -n 's/^startup: first frame presented after \([0-9.]*\) s$/\1/p' "$work/start2x.txt")"
    echo "startup_pixels_2x $(field "$work/start2x.txt" first_pixels_s)"
    "$probe" --timeout 60 -- "$game" "${window2x[@]}" --start-scene Level_3 --random 0,0 \
        --script "$here/level3_whole_game.script" >"$work/window2x.txt" 2>/dev/null
    finished "$work/window2x.txt" && echo "rss_window_2x_kb $(field "$work/window2x.txt" max_rss_kb)"
done

# The same whole game on a pack whose every picture is a 4096 x 4096 one: wall time, peak
# memory, the first frame, and the longest and the median time a frame took from when the game
# was last free.
python3 "$here/oversized_pack.py" "$here/../../assets" "$work/oversized"
for ((run = 1; run <= runs; run++)); do
    started=$(date +%s.%N)
    "$probe" --timeout 120 -- env LD_PRELOAD="$build/bench/process/libpresent_times.so" \
        PP_PRESENT_TIMES="$work/presents.txt" "$game" "${window[@]}" --assets "$work/oversized" \
        --report-startup --start-scene Level_3 --random 0,0 --script "$here/level3_whole_game.script" \
        >"$work/oversized.txt" 2>/dev/null
    echo "oversized_window_s $(echo "$(date +%s.%N) $started" | awk '{ printf "%.2f", $1 - $2 }')"
    echo "rss_oversized_window_kb $(field "$work/oversized.txt" max_rss_kb)"
    echo "startup_oversized $(sed -n 's/^startup: first frame presented after \([0-9.]*\) s$/\1/p' "$work/oversized.txt")"
    read -r longest typical < <(awk -f "$here/frame_gaps.awk" "$work/presents.txt" || true)
    echo "oversized_longest_frame_ms ${longest:-}"
    echo "oversized_median_frame_ms ${typical:-}"
done

# CPU per wall second over 3 s, after 2 s to settle: the covered board left alone, the title.
for ((run = 1; run <= runs; run++)); do
    for scene in Level_3 HelloWorld; do
        "$probe" --settle 2 --measure 3 --timeout 30 -- "$game" "${window[@]}" \
            --start-scene "$scene" --random 0,0 --script "$here/sit_still.script" \
            >"$work/cpu.txt" 2>/dev/null
        echo "cpu_$scene $(field "$work/cpu.txt" cpu_per_s)"
    done
done

if [ -n "${PEER_COMMAND:-}" ]; then
    for ((run = 1; run <= runs; run++)); do
        "$probe" --framebuffer "$screen" --timeout 60 -- sh -c "exec $PEER_COMMAND" \
            >"$work/peer-start.txt" 2>/dev/null
        echo "peer_startup_pixels $(field "$work/peer-start.txt" first_pixels_s)"
        "$probe" --settle 8 --measure 3 --timeout 60 -- sh -c "exec $PEER_COMMAND" \
            >"$work/peer-cpu.txt" 2>/dev/null
        echo "peer_cpu_still $(field "$work/peer-cpu.txt" cpu_per_s)"
        echo "peer_rss_kb $(field "$work/peer-cpu.txt" max_rss_kb)"
    done
fi
