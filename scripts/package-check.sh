#!/usr/bin/env bash
# Installs build-deb/picture-pairs_<version>_<arch>.deb with apt, plays a whole session with the
# installed headless game (title, level select, every pair of Level_1, the well-done panel and
# back), opens the installed window under Xvfb, then purges the package and checks that nothing
# of it is left. Runs as root (CI) or through sudo; needs scripts/package.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
deb=$PWD/build-deb/picture-pairs_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).deb
work=$PWD/build-deb/check
rm -rf "$work"
mkdir -p "$work"
command -v xvfb-run >/dev/null || scripts/apt-get.sh install -y -qq --no-install-recommends xvfb xauth

fail() {
    echo "package check: $*" >&2
    exit 1
}

# The game is installed for the whole machine: the check of another clone waits until this one
# has purged it. The lock is read only, so whoever made the file, everyone can take it.
lock=/run/lock/picture-pairs-package-check
if [ -e "$lock" ] || { : >"$lock"; } 2>/dev/null; then
    exec 9<"$lock"
    flock -w 3600 9 || fail "another package check kept the machine for an hour"
fi

scripts/apt-get.sh install -y -qq "$deb"
dpkg-query -L picture-pairs >"$work/files.txt"
game=/usr/games/picture-pairs
[ -x "$game" ] || fail "$game is not installed"
[ -f /usr/share/applications/org.picturepairs.PicturePairs.desktop ] || fail "no menu entry"

# `--random 0,0` lays the cards out in reading order, so each pair's two cards are known.
cat >"$work/session.txt" <<'SCRIPT'
wait 1.2
tap 384 162
wait 1.0
tap 384 324
wait 1.0
tap 160 743
tap 310 427
wait 0.6
tap 610 743
tap 460 427
wait 0.6
tap 310 585
tap 160 270
wait 0.6
tap 460 585
tap 610 270
wait 2.8
tap 384 450
wait 1.0
dump
SCRIPT
(cd "$work" && timeout 60 "$game" --headless --random 0,0 --script session.txt \
    >headless.out 2>headless.err) || fail "the headless session failed: $(cat "$work/headless.err")"
if grep -E 'cannot load|no readable file' "$work/headless.out"; then
    fail "the installed game did not find its data"
fi
grep -q '^[0-9]* scene: Level_1$' "$work/headless.out" || fail "Level_1 did not open"
[ "$(grep -c 'audio: playEffect Complete.mp3' "$work/headless.out")" -eq 4 ] ||
    fail "not every pair of Level_1 was completed"
tail -n 1 "$work/headless.out" | grep -q ' dump: {"scene":"Level_Screen"' ||
    fail "the well-done panel's next button did not lead back to the level select"

printf 'wait 1.2\ntap 288 162\nwait 1.0\ndump\n' >"$work/window.txt"
(cd "$work" && SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --script window.txt >window.out 2>window.err) ||
    fail "the installed window failed: $(cat "$work/window.err")"
if grep -E 'cannot load|no readable file' "$work/window.out" "$work/window.err"; then
    fail "the installed window did not find its data"
fi
grep -q ' dump: {"scene":"Level_Screen"' "$work/window.out" || fail "the window did not play"

scripts/apt-get.sh purge -y -qq picture-pairs
if dpkg-query -W -f='${Status}' picture-pairs 2>/dev/null | grep -qv "not-installed"; then
    fail "dpkg still knows the package: $(dpkg-query -W -f='${Status}' picture-pairs)"
fi
# Every file must be gone; a folder may stay only if another package owns it or it holds others' files.
while IFS= read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        if ! dpkg-query -S "$path" >/dev/null 2>&1 && [ -z "$(ls -A "$path")" ]; then
            fail "empty folder left behind: $path"
        fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "left behind: $path"
    fi
done <"$work/files.txt"
echo "package check: installed, played Level_1 headless and in the window, purged cleanly"
