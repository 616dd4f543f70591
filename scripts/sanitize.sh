#!/usr/bin/env bash
# Builds a second tree with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer and
# runs the whole test suite there. Any sanitizer report fails the run: the build does not
# recover from errors, and the log is searched for reports that a test might have swallowed.
# Usage: scripts/sanitize.sh [BUILD_DIR]   (default build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-asan}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

scripts/install-deps.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_WERROR=ON -DPP_SANITIZE=ON \
    -DPP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"

# The JNI tests set detect_leaks=0 themselves (the Java VM's own allocations); everything else
# runs with leak checking on. System libraries have no frame pointers, so only the slow unwinder
# follows a leak's stack out of them to the call of ours that the suppressions name.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Leaks inside system libraries (D-Bus and the GL driver under SDL's video, SDL2_image) are not
# ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/reliability/system-leaks.supp:print_suppressions=0}"
# Mesa's CPU OpenGL compiles its shaders to machine code and registers their unwind tables; the
# slow unwinder above then deadlocks inside libgcc on the next allocation. Without a GPU the game
# draws with SDL's software renderer anyway, so the sanitized windows run with no GL driver.
# (and Mesa's EGL says nothing of the driver it cannot find: tests compare standard error).
export LIBGL_DRIVERS_PATH=/nonexistent EGL_LOG_LEVEL=fatal

log="$build/sanitize.log"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" 2>&1 | tee "$log" || status=$?
if grep -qE '^(==[0-9]+==ERROR: |SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer)|runtime error: ' "$log"; then
    echo "sanitize: a sanitizer report is in $log" >&2
    status=1
fi
exit "$status"
