#!/bin/sh
# The window run on a machine without a display or without a sound device: one line of our own
# says so, and nothing hangs (every run is bounded by a timeout). Usage: missing_devices.sh PROGRAM WORKDIR
program=$1
work=$2
mkdir -p "$work"
printf 'wait 0.2\n' >"$work/script.txt"
# An ALSA whose default device names one that does not exist: ALSA itself complains on stderr.
printf 'pcm.!default { type plug slave.pcm "missing" }\n' >"$work/alsa.conf"
failures=0

# case name | environment | expected exit status | the one line expected on stderr (a pattern)
check() {
    name=$1 environment=$2 expected_status=$3 expected_line=$4
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER $environment \
        timeout 10 "$program" --script "$work/script.txt" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    lines=$(grep -v -F 'android: D/main: engine_android_app_init' "$work/$name.err")
    # shellcheck disable=SC2254
    case $lines in
        $expected_line) matches=yes ;;
        *) matches=no ;;
    esac
    if [ "$status" -ne "$expected_status" ] || [ "$matches" = no ]; then
        echo "$name: exit status $status (want $expected_status), standard error:"
        cat "$work/$name.err"
        echo "want only: $expected_line"
        failures=$((failures + 1))
    fi
}

check no-display "" 1 \
    "picture-pairs: no display to open the window on; run it from a desktop session, or use --headless"
# Drawn by SDL's software renderer, which needs no GL driver and so has nothing to say itself.
check no-sound "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/alsa.conf" 0 \
    "audio: no sound device (*); the game plays silently"

[ "$failures" -eq 0 ]
