#!/usr/bin/env bash
# Installs, with apt-get, whichever of the Debian packages the build, the game and the tests need
# are missing (the JDK is for its jni.h: the game itself starts without Java). Usage: scripts/install-deps.sh [play|test]
set -euo pipefail

what=${1:-test}
packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
    libpugixml-dev zlib1g-dev
    openjdk-17-jdk-headless
)
if [ "$what" = test ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
        xvfb xauth
        clang-14 libclang-rt-14-dev
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
apt_get="$(dirname "$0")/apt-get.sh"
"$apt_get" update -qq
"$apt_get" install -y -qq --no-install-recommends "${missing[@]}"
