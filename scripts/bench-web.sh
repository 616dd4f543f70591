#!/usr/bin/env bash
# The browser build's figures beside their goals, as rows of scripts/bench.sh's table: bytes on
# the wire of a first visit per picture density, "Tap to start" on a slow network (first and
# second visit) and frame pacing under CPU throttling (bench/web/figures.mjs). Builds the site
# with scripts/web.sh and measures it in Debian's chromium.
# Usage: scripts/bench-web.sh [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        *) echo "usage: scripts/bench-web.sh [--runs N]" >&2; exit 2 ;;
    esac
done

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
{ command -v node && command -v npm; } >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
bash scripts/web.sh build >&2
if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
node bench/web/figures.mjs --runs "$runs"
