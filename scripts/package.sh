#!/usr/bin/env bash
# Builds the Debian package from the project's own debian/ folder: installs the packaging tools
# and the build dependencies with apt-get, builds the source and binary packages from a clean
# copy of the tree, checks them with lintian (any error or warning fails) and checks the
# installed tree's AppStream data, menu entry and icons. Leaves
# build-deb/picture-pairs_<version>_<arch>.deb. Runs as root or through sudo. PP_HOMEPAGE and
# PP_SCREENSHOT_BASE in the environment name the game's site in the package (README.md); unset,
# it names none.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-deb

tools=(build-essential debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils)
missing=()
for package in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh build-dep -y -qq --no-install-recommends "$root"
fi

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
src=$out/picture-pairs-$version
rm -rf "$out"
mkdir -p "$src"
# The files of the project only: no build folders, no editor or git leftovers.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -C "$root" --null --ignore-failed-read -T - -cf - | tar -C "$src" -xf -
else
    tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./node_modules -cf - . |
        tar -C "$src" -xf -
fi

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
(cd "$src" && dpkg-buildpackage -us -uc)

deb=$out/picture-pairs_${version}_${arch}.deb
echo "lintian:"
lintian --fail-on error,warning --info "$out/picture-pairs_${version}_${arch}.changes"
echo "appstream and the menu entry:"
tree=$src/debian/picture-pairs
appstreamcli validate-tree --no-net "$tree"
desktop-file-validate "$tree/usr/share/applications/org.picturepairs.PicturePairs.desktop"
# The build tree goes: an installed game must find its data where the package put it.
rm -rf "$src"
echo "built $deb ($(du -k "$deb" | cut -f1) KiB)"
