#!/usr/bin/env bash
# Builds in Release into build-bench/, runs every benchmark under bench/ and the process figures
# (start to first frame, peak memory, CPU per wall second, on a virtual X display), adds up the
# pack's picture and sound bytes, and prints one markdown table: each figure beside its
# reference (a goal or the peer) and the ratio.
# Usage: scripts/bench.sh [--runs N] [--with-peer] [--no-web]
#   --with-peer measures a peer program the same way, side by side, from outside only: by
#   default Debian's gcompris-qt started straight into its memory activity (PEER_COMMAND and
#   PEER_PACKAGE choose another), installed with apt-get first when it is missing.
#   --no-web leaves out the browser build's rows (scripts/bench-web.sh, a few minutes more).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
with_peer=0
with_web=1
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --with-peer) with_peer=1; shift ;;
        --no-web) with_web=0; shift ;;
        *) echo "usage: scripts/bench.sh [--runs N] [--with-peer] [--no-web]" >&2; exit 2 ;;
    esac
done

build=${PP_BENCH_BUILD_DIR:-build-bench}
# Debian puts games in /usr/games.
export PATH="$PATH:/usr/games"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

apt_install() {
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh install -y -qq --no-install-recommends "$@" >/dev/null
}
command -v xvfb-run >/dev/null || apt_install xvfb xauth
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" ||
    apt_install libbenchmark-dev
peer=""
if [ "$with_peer" = 1 ]; then
    PEER_COMMAND=${PEER_COMMAND:-gcompris-qt --launch memory --window}
    PEER_PACKAGE=${PEER_PACKAGE:-gcompris-qt}
    if ! command -v "${PEER_COMMAND%% *}" >/dev/null && [ -n "${PEER_PACKAGE:-}" ]; then
        apt_install "$PEER_PACKAGE"
    fi
    peer=$PEER_COMMAND
fi

echo "bench: building in $build" >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPP_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >"$out/build.log" 2>&1 || { cat "$out/build.log" >&2; exit 1; }

# Every Google Benchmark, as JSON.
for program in "$build"/bench/*/*_bench; do
    echo "bench: running $(basename "$program")" >&2
    "$program" --benchmark_format=json --benchmark_min_time=0.2 \
        >"$out/$(basename "$program").json" 2>/dev/null ||
        echo "bench: $(basename "$program") failed" >&2
done

echo "bench: measuring the processes ($runs runs each)" >&2
screen_dir=$(mktemp -d)
FRAMEBUFFER_DIR=$screen_dir PEER_COMMAND=$peer \
    xvfb-run -a -s "-screen 0 1600x2112x24 -br -nolisten tcp -fbdir $screen_dir" \
    bench/process/figures.sh "$build" "$runs" >"$out/process.txt" 2>/dev/null ||
    echo "bench: the process figures did not all run" >&2
rm -rf "$screen_dir"

# --- the table -----------------------------------------------------------------------------

# Field KEY of benchmark NAME in FILE's JSON (one "key": value per line).
field() {
    awk -v name="$2" -v key="\"$3\":" '
        /"name":/ { current = $0; sub(/.*"name": "/, "", current); sub(/",?[ \t]*$/, "", current) }
        current == name && index($0, key) {
            value = $0; sub(/.*": /, "", value); sub(/,[ \t]*$/, "", value); gsub(/"/, "", value)
            print value; exit }' "$out/$1.json" 2>/dev/null
}
# Real time in ms of benchmark NAME in FILE.
bm() {
    local time unit
    time=$(field "$1" "$2" real_time)
    unit=$(field "$1" "$2" time_unit)
    [ -z "$time" ] && return 0
    awk -v t="$time" -v u="$unit" 'BEGIN {
        printf "%.6g", t * (u == "ns" ? 1e-6 : u == "us" ? 1e-3 : u == "s" ? 1e3 : 1) }'
}
# User counter COUNTER of benchmark NAME in FILE.
counter() {
    local value
    value=$(field "$1" "$2" "$3")
    [ -n "$value" ] && awk -v v="$value" 'BEGIN { printf "%.4g", v }'
    return 0
}
# "min / median / max" of figure NAME, each value times SCALE, with FORMAT.
spread() {
    awk -v name="$1" -v scale="${2:-1}" '$1 == name && $2 != "" && $2 >= 0 { print $2 * scale }' \
        "$out/process.txt" | sort -g | awk -v format="${3:-%.3f}" '{ v[++n] = $1 }
        END { if (n == 0) exit
              median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
              printf format " / " format " / " format, v[1], median, v[n] }'
}
median() { spread "$@" | awk -F' / ' '{print $2}'; }
us() { awk -v v="$1" 'BEGIN { if (v != "") printf "%.3f", v * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "—"; else printf "%.2f", a / b }'; }
# "yes" when VALUE OP LIMIT holds, "no" otherwise, "—" without a value.
meets() { awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN { if (v == "" || v == "—" || l == "") { print "—"; exit }
    ok = op == "<=" ? v <= l : v >= l; print ok ? "yes" : "no" }'; }
row() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }

startup=$(median startup_report)
pixels=$(median startup_pixels)
rss_headless=$(median rss_headless_kb 0.0009765625 %.1f)
rss_window=$(median rss_window_kb 0.0009765625 %.1f)
startup_2x=$(median startup_report_2x)
pixels_2x=$(median startup_pixels_2x)
rss_window_2x=$(median rss_window_2x_kb 0.0009765625 %.1f)
cpu_still=$(median cpu_Level_3)
cpu_title=$(median cpu_HelloWorld)
peer_pixels=$(median peer_startup_pixels)
peer_rss=$(median peer_rss_kb 0.0009765625 %.1f)
peer_cpu=$(median peer_cpu_still)

echo
echo "Machine: $(nproc) cores, $(uname -m); process figures are min / median / max of $runs runs."
echo
row "Figure" "Ours (min / median / max)" "Reference" "Ratio" "Goal met"
row "---" "---" "---" "---" "---"
row "Start to first presented frame, title, own report (s)" "$(spread startup_report)" \
    "goal 0.150" "$(ratio "$startup" 0.150)" "$(meets "$startup" "<=" 0.150)"
row "Start to first pixels on screen, seen from outside (s)" "$(spread startup_pixels)" \
    "peer ${peer_pixels:-—}" "$(ratio "$pixels" "$peer_pixels")" \
    "$(meets "$(ratio "$pixels" "$peer_pixels")" "<=" 0.1) (≤ 0.10 of peer)"
row "Peak RSS, whole Level_3 game, headless (MiB)" "$(spread rss_headless_kb 0.0009765625 %.1f)" \
    "peer ${peer_rss:-—}" "$(ratio "$rss_headless" "$peer_rss")" "—"
row "Peak RSS, whole Level_3 game, window (MiB)" "$(spread rss_window_kb 0.0009765625 %.1f)" \
    "peer ${peer_rss:-—}" "$(ratio "$rss_window" "$peer_rss")" \
    "$(meets "$(ratio "$rss_window" "$peer_rss")" "<=" 0.25) (≤ 0.25 of peer)"
row "Start to first presented frame, title, own report, 2x pictures, 1536 × 2048 (s)" \
    "$(spread startup_report_2x)" "1x ${startup:-—}" "$(ratio "$startup_2x" "$startup")" \
    "$(meets "$startup_2x" "<=" 0.150) (≤ 0.150)"
row "Start to first pixels on screen, seen from outside, 2x pictures, 1536 × 2048 (s)" \
    "$(spread startup_pixels_2x)" "1x ${pixels:-—}" "$(ratio "$pixels_2x" "$pixels")" "—"
row "Peak RSS, whole Level_3 game, window, 2x pictures, 1536 × 2048 (MiB)" \
    "$(spread rss_window_2x_kb 0.0009765625 %.1f)" "1x ${rss_window:-—}" \
    "$(ratio "$rss_window_2x" "$rss_window")" "—"
oversized_s=$(median oversized_window_s 1 %.2f)
rss_oversized=$(median rss_oversized_window_kb 0.0009765625 %.1f)
# The script plays 8.6 s; "a few seconds" beyond it.
row "Whole Level_3 game, window, every picture 4096 × 4096 (wall s)" \
    "$(spread oversized_window_s 1 %.2f)" "script 8.6" "$(ratio "$oversized_s" 8.6)" \
    "$(meets "$oversized_s" "<=" 12) (≤ 12)"
row "Peak RSS, whole Level_3 game, window, every picture 4096 × 4096 (MiB)" \
    "$(spread rss_oversized_window_kb 0.0009765625 %.1f)" "goal 300" \
    "$(ratio "$rss_oversized" 300)" "$(meets "$rss_oversized" "<=" 300)"
startup_oversized=$(median startup_oversized)
row "Start to first presented frame, Level_3, window, every picture 4096 × 4096 (s)" \
    "$(spread startup_oversized)" "title ${startup:-—}" "$(ratio "$startup_oversized" "$startup")" "—"
longest_frame=$(median oversized_longest_frame_ms 1 %.1f)
row "Longest frame from when the game was last free, every picture 4096 × 4096 (ms)" \
    "$(spread oversized_longest_frame_ms 1 %.1f)" \
    "median frame $(median oversized_median_frame_ms 1 %.1f)" "$(ratio "$longest_frame" 100)" \
    "$(meets "$longest_frame" "<=" 100) (≤ 100)"
# The probe reads CPU time in clock ticks: over its 3 s one tick is 1/300 of a second a second.
tick=$(awk -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.4f", 1 / (3 * hz) }')
still_goal=$(awk -v t="$tick" 'BEGIN { printf "%.4f", 0.010 + t }')
row "CPU s per wall s, covered board sitting still, window" "$(spread cpu_Level_3)" \
    "goal 0.010; title $cpu_title; peer ${peer_cpu:-—}" "$(ratio "$cpu_still" 0.010)" \
    "$(meets "$cpu_still" "<=" "$still_goal") (≤ 0.010, within one clock tick)"
row "CPU s per wall s, title animating, window" "$(spread cpu_HelloWorld)" "goal 0.250" \
    "$(ratio "$cpu_title" 0.250)" "$(meets "$cpu_title" "<=" 0.250)"

# What the pack sends: the pictures of each density and the sounds, against the budget on the
# wire of a first visit by a device that takes that density (everything else shares it).
kb() { awk -v b="$1" 'BEGIN { if (b != "") printf "%.0f", b / 1000 }'; }
bytes_of() { find "$@" -maxdepth 1 -type f -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
pictures_1x=$(kb "$(bytes_of assets -name '*.png')")
sounds=$(kb "$(bytes_of assets -name '*.mp3')")
row "Pictures of the 1x pack (KB)" "$pictures_1x" "1x wire budget 1500" \
    "$(ratio "$pictures_1x" 1500)" "— (its share of ≤ 1.5 MB)"
if [ -d assets/2x ]; then
    pictures_2x=$(kb "$(bytes_of assets/2x -name '*.png')")
    row "Pictures of the 2x pack (KB)" "$pictures_2x" "2x wire budget 3500" \
        "$(ratio "$pictures_2x" 3500)" "— (its share of ≤ 3.5 MB)"
fi
row "Sounds (KB)" "$sounds" "1x wire budget 1500" "$(ratio "$sounds" 1500)" \
    "— (its share of ≤ 1.5 MB)"
title_frame=$(bm render_bench BM_TitleFrameInSoftware)
row "Title frame drawn in software, animating (ms)" "$title_frame" "frame 16.667" \
    "$(ratio "$title_frame" 16.667)" "—"

alive=$(us "$(bm levels_bench BM_FrameOfFinishedLevel3WithLiveStars)")
done_=$(us "$(bm levels_bench BM_FrameOfFinishedLevel3AfterTheStars)")
build3=$(us "$(bm levels_bench BM_BuildLevel3WithCachedTextures)")
row "Level_3 frame update, every emitter alive (µs)" "$alive" "goal 200" \
    "$(ratio "$alive" 200)" "$(meets "$alive" "<=" 200)"
row "Level_3 frame update, every emitter finished (µs)" "$done_" "alive $alive" \
    "$(ratio "$done_" "$alive")" "—"
row "Building a Level_3, textures cached (µs)" "$build3" "goal 1000" "$(ratio "$build3" 1000)" \
    "$(meets "$build3" "<=" 1000)"
# A script of taps with no time between them (a frame every thousand): 10 million in 5 s.
taps_between=$(counter input_bench BM_TapFlood/BetweenTheCards items_per_second)
taps_card=$(counter input_bench BM_TapFlood/OnOneCard items_per_second)
row "Taps through the headless game, between the cards (taps/s)" "$taps_between" "goal 2e+06" \
    "$(ratio "$taps_between" 2000000)" "$(meets "$taps_between" ">=" 2000000)"
row "Taps through the headless game, all on one card (taps/s)" "$taps_card" \
    "between the cards $taps_between" "$(ratio "$taps_card" "$taps_between")" "—"
pack=$(bm picture_pack_bench BM_LoadEveryPictureOnce)
row "Loading every picture of the pack once, software renderer (ms)" "$pack" \
    "start goal 150" "$(ratio "$pack" 150)" "— (the title needs 4 of its 93)"
oversized=$(bm picture_pack_bench BM_OversizedPictureReduced)
row "One 4096 × 4096 picture decoded to 1024 × 1024 and uploaded (ms)" "$oversized" \
    "whole pack $pack" "$(ratio "$oversized" "$pack")" "—"
live16=$(us "$(bm particles_bench BM_SixteenLiveEmitters)")
finished16=$(us "$(bm particles_bench BM_SixteenFinishedEmitters)")
row "Particles: 16 live emitters, one step (µs)" "$live16" "frame 16667" \
    "$(ratio "$live16" 16667)" "—"
row "Particles: 16 finished emitters, one step (µs)" "$finished16" "live $live16" \
    "$(ratio "$finished16" "$live16")" "—"
drawn=$(bm render_bench BM_Level3FrameWithEveryBurstAlive)
row "Level_3 frame drawn in software, 16 bursts alive (ms)" "$drawn" "frame 16.667" \
    "$(ratio "$drawn" 16.667)" "$(meets "$drawn" "<=" 16.667)"
drawn_2x=$(bm render_bench BM_Level3FrameWithEveryBurstAliveAt2x)
row "Level_3 frame drawn in software, 2x pictures, 1152 × 2048, 16 bursts alive (ms)" \
    "$drawn_2x" "1x $drawn" "$(ratio "$drawn_2x" "$drawn")" "$(meets "$drawn_2x" "<=" 16.667)"
for kind in 0 1; do
    label=$([ "$kind" = 0 ] && echo "software" || echo "SDL accelerated")
    best_fit=0
    for n in 250 500 1000 2000 4000; do
        name="BM_SpritesEngineAgainstPlainSdl/sprites:$n/accelerated:$kind/manual_time"
        engine=$(counter render_bench "$name" engine_ms)
        [ -z "$engine" ] && continue
        r=$(counter render_bench "$name" ratio)
        row "Sprites through the engine, $n, $label (ms per frame)" "$engine" \
            "plain SDL $(counter render_bench "$name" plain_ms)" "$r" "$(meets "$r" "<=" 1.1) (≤ 1.10)"
        fit=$(counter render_bench "$name" engine_fit_16.7ms | awk '{ printf "%d", $1 }')
        [ "$fit" -gt "$best_fit" ] && best_fit=$fit
    done
    [ "$best_fit" -gt 0 ] && row "Sprites that fit in 16.7 ms through the engine, $label" \
        "$best_fit" "—" "—" "—"
done
jni=$(us "$(bm jni_bench BM_ShowFullScreenAdThroughTheJvm)")
[ -n "$jni" ] && row "One host call through the Java VM (µs)" "$jni" "frame 16667" \
    "$(ratio "$jni" 16667)" "—"
if [ "$with_web" = 1 ]; then
    echo "bench: measuring the browser build" >&2
    # At most three runs: each is a whole page load on a slow network, and a whole Level_3.
    scripts/bench-web.sh --runs "$((runs < 3 ? runs : 3))" ||
        echo "bench: the browser figures did not all run" >&2
fi
exit 0
