#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it on 127.0.0.1.
# Usage: scripts/web.sh [serve|build|libs|test] [port] [--bind ADDRESS]
#   serve (default): build, then serve the page until Ctrl-C; --bind 0.0.0.0 lets a phone on
#     the same network open it
#   build: build only, into build-web/site/ (with .br and .gz twins of what compresses)
#   libs: only the browser builds of SDL2, SDL2_image, SDL2_mixer, zlib and pugixml
#   test: build, then run the browser tests in tests/web/
# The libraries are built once from Debian's source packages into build-web/prefix;
# later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=serve
port=8080
bind=127.0.0.1
positional=0
while [ $# -gt 0 ]; do
    case $1 in
        --bind) bind=${2:?--bind needs an address}; shift 2 ;;
        *)
            case $positional in
                0) what=$1 ;;
                1) port=$1 ;;
                *) what=usage ;;
            esac
            positional=$((positional + 1))
            shift
            ;;
    esac
done
out=$root/build-web
prefix=$out/prefix
site=$out/site
jobs=$(($(nproc) < 6 ? $(nproc) : 6))
# Optimised links need acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

case "$what" in
    serve | build | libs | test) ;;
    *)
        echo "usage: scripts/web.sh [serve|build|libs|test] [port] [--bind ADDRESS]" >&2
        exit 2
        ;;
esac

install_missing() {
    local packages=(emscripten cmake make dpkg-dev python3 brotli zopfli)
    # The streamed pictures' AVIF twins, judged by the pack's own measure of faithfulness.
    packages+=(libavif-bin webp python3-pil python3-numpy python3-scipy)
    [ "$what" = test ] && packages+=(chromium)
    local missing=() package
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    # Node may come from elsewhere than Debian; only its absence matters.
    if [ "$what" = test ] && ! { command -v node && command -v npm; } >/dev/null; then
        missing+=(nodejs npm)
    fi
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Debian mirror the system installs from, for a matching deb-src line.
debian_mirror() {
    local uri
    uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -m1 -E '/debian/?$' || true)
    [ -n "$uri" ] || uri=$(grep -hsE '^deb .*/debian/? ' /etc/apt/sources.list | awk '{print $2}' | head -n1 || true)
    echo "${uri:-http://deb.debian.org/debian}"
}

# The unpacked source folder of a Debian source package, e.g. libsdl2-image-2.6.3+dfsg.
source_dir() {
    find -H "$out/sources" -maxdepth 1 -type d -name "$1-[0-9]*" 2>/dev/null | head -n1
}

# Fetches source packages with a private apt configuration: the system's apt files stay as they are.
fetch_sources() {
    local apt=$out/apt wanted=() package
    for package in "$@"; do
        [ -n "$(source_dir "$package")" ] || wanted+=("$package")
    done
    [ ${#wanted[@]} -eq 0 ] && return
    mkdir -p "$out/sources" "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    if [ ! -f "$apt/apt.conf" ]; then
        local release
        release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
        echo "deb-src $(debian_mirror) $release main" >"$apt/sources.list.d/deb-src.list"
        cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list.d/deb-src.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
EOF
    fi
    # Whenever sources are missing: an update that once failed (no network) is tried again.
    APT_CONFIG=$apt/apt.conf apt-get update -qq
    echo "Fetching the sources of ${wanted[*]}"
    logged sources env -C "$out/sources" APT_CONFIG="$apt/apt.conf" apt-get source -qq "${wanted[@]}"
}

# Runs a build step with its output in build-web/logs/<name>.log, shown only when it fails.
logged() {
    local name=$1
    shift
    mkdir -p "$out/logs"
    "$@" >"$out/logs/$name.log" 2>&1 || {
        tail -n 40 "$out/logs/$name.log" >&2
        echo "web.sh: $name failed (log: $out/logs/$name.log)" >&2
        exit 1
    }
}

# One CMake library (name, source package, CMake options): configured with emcmake, built for
# size and installed into the prefix as a static library. Its stamp holds the options it was
# built with, so that changed options build it again.
build_library() {
    local name=$1 package=$2 stamp=$prefix/.built-$1
    shift 2
    local options=(-DCMAKE_BUILD_TYPE=MinSizeRel "$@")
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${options[*]}" ] && return
    local src
    src=$(source_dir "$package")
    [ -n "$src" ] || { echo "web.sh: no source for $name in $out/sources" >&2; exit 1; }
    echo "Building $name for the browser"
    rm -rf "$out/libs/$name"
    logged "$name" configure_build_install "$src" "$out/libs/$name" "${options[@]}"
    echo "${options[*]}" >"$stamp"
}

configure_build_install() {
    local src=$1 build=$2
    shift 2
    emcmake cmake -S "$src" -B "$build" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

# zlib's own configure script makes the plain static libz.a.
build_zlib() {
    local stamp=$prefix/.built-zlib flags=-Os
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$flags" ] && return
    local src
    src=$(source_dir zlib)
    echo "Building zlib for the browser"
    rm -rf "$out/libs/zlib"
    cp -r "$src" "$out/libs/zlib"
    logged zlib bash -c "cd '$out/libs/zlib' && CFLAGS=$flags emconfigure ./configure --static --prefix='$prefix' &&
        emmake make -j$jobs libz.a && emmake make install"
    echo "$flags" >"$stamp"
}

build_libraries() {
    fetch_sources libsdl2 libsdl2-image libsdl2-mixer zlib pugixml
    mkdir -p "$prefix" "$out/libs"
    local sdl="-DSDL2_DIR=$prefix/lib/cmake/SDL2"
    # The game draws no YUV video and no run-length-encoded surfaces.
    build_library SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
    build_library SDL2_image libsdl2-image "$sdl" -DSDL2IMAGE_VENDORED=ON \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    # Every sound of the pack is MP3; a browser runs no external music player.
    build_library SDL2_mixer libsdl2-mixer "$sdl" -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF
    build_zlib
    build_library pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
}

build_game() {
    echo "Building the game for the browser"
    logged game-configure emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DPP_WERROR=ON -DPP_WEB_PREFIX="$prefix"
    logged game-build cmake --build "$out/game" -j"$jobs" --target picture-pairs
    # Only this build's files: the service worker caches whatever the site holds.
    rm -rf "$site"
    mkdir -p "$site"
    cp -r "$root"/web/. "$site"/
    cp -r "$out"/game/picture-pairs.{js,wasm,data} "$out"/game/pictures-{1,2}x{,.js,.data,.json} \
        "$out"/game/sounds{,.json} "$site"/
    # Debian's interpreter, whose numpy and scipy the faithfulness measure uses.
    /usr/bin/python3 "$root/tools/transcode_pictures.py" "$site" "$out/transcoded" "$jobs"
    python3 "$root/tools/precache.py" "$site" "$root/web/sw.js"
    local sizes="" file
    for file in picture-pairs.wasm picture-pairs.data pictures-1x.data pictures-2x.data picture-pairs.js; do
        sizes+=" $file $(($(stat -c %s "$site/$file") / 1024)) KB,"
    done
    compress_site
    echo "Built $site:${sizes%,}"
}

# Twins name.br and name.gz of every file that compresses by a tenth or more, for the server to
# send to browsers that accept them; pictures and sounds are compressed already.
saves_a_tenth() {
    [ $(($(stat -c %s "$1") * 10)) -le $(($(stat -c %s "$2") * 9)) ]
}

compress_site() {
    local file packed
    find "$site" -type f | while read -r file; do
        brotli --quality=11 --force --output="$file.br" "$file"
        # What brotli cannot shrink, gzip cannot either.
        saves_a_tenth "$file.br" "$file" || { rm "$file.br"; continue; }
        zopfli --gzip -c "$file" >"$file.gz"
        saves_a_tenth "$file.gz" "$file" || rm "$file.gz"
    done
}

serve() {
    echo "Serving the game: open http://$bind:$port/ (Ctrl-C stops)"
    exec python3 "$root/scripts/web-server.py" "$site" --bind "$bind" --port "$port"
}

run_tests() {
    if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
        (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
    fi
    (cd "$root/tests/web" && PP_WEB_SITE="$site" npm test --silent)
}

install_missing
build_libraries
[ "$what" = libs ] && exit 0
build_game
case "$what" in
    serve) serve ;;
    test) run_tests ;;
esac
