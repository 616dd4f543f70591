#!/usr/bin/env bash
# apt-get as root (through sudo when needed), non-interactive, waiting for another apt or dpkg
# on the machine to finish instead of failing: several builds share one machine.
# Usage: scripts/apt-get.sh ARGUMENTS...   (as apt-get's own)
set -euo pipefail

kWaitSeconds=900
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# dpkg's lock is waited for by apt itself; the package lists' lock (apt-get update) is not.
command=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$kWaitSeconds" "$@")
[ "${1:-}" = update ] || exec "${command[@]}"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
end=$((SECONDS + kWaitSeconds))
until "${command[@]}" 2>"$errors"; do
    if ! grep -q 'Could not get lock' "$errors" || [ "$SECONDS" -ge "$end" ]; then
        cat "$errors" >&2
        exit 1
    fi
    echo "apt-get update: another apt holds the package lists; waiting" >&2
    sleep 5
done
cat "$errors" >&2
