#!/bin/sh
# The real window under a virtual X display: tap play on the title, wait, dump and close when
# the script ends. Usage: window_smoke.sh PROGRAM WORKDIR
program=$1
work=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth): skipping the real-window smoke test"
    exit 77
fi
mkdir -p "$work"
printf 'wait 1.2\ntap 288 162\nwait 1.0\ndump\n' >"$work/smoke-script.txt"
xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --script "$work/smoke-script.txt" --report-startup \
    >"$work/smoke-out.txt" 2>"$work/smoke-err.txt"
status=$?
cat "$work/smoke-out.txt" "$work/smoke-err.txt" | cut -c1-200
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
grep -q '^startup: first frame presented after [0-9]*\.[0-9][0-9][0-9] s$' "$work/smoke-out.txt" || { echo "no startup line"; exit 1; }
grep -q ' dump: {"scene":"Level_Screen"' "$work/smoke-out.txt" || { echo "the tap on play did not reach the level select"; exit 1; }
