#!/usr/bin/env bash
# Builds the C libraries of the browser build with emscripten from Debian's own source
# packages (`apt-get source`), into a prefix under the build folder:
#   zlib, libpng, FreeType, SDL2, SDL2_image (PNG), SDL2_ttf, SDL2_mixer (WAV), Box2D.
# emscripten's built-in ports would download their sources; these need nothing but the
# distribution's deb-src entries (scripts/web-tools.sh adds them). Each library is built once
# and then reused until this recipe changes (the stamp holds a hash of this file).
#   scripts/web-deps.sh [DEPS_DIR]      default: build/web-deps; prints the prefix at the end
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${1:-$root/build/web-deps}"
src="$deps/src"
work="$deps/build"
prefix="$deps/prefix"
jobs="${RIFTGUARD_JOBS:-8}"
recipe=$(sha1sum "$0" | cut -c1-12)
mkdir -p "$src" "$work" "$prefix"

log() { printf 'web-deps: %s\n' "$*" >&2; }

# Unpacks the newest source of `package` the mirrors serve into $src/<package>; an index can
# name a version whose files are gone, so the older versions listed are tried in turn.
fetch() {
    local package=$1
    local dir="$src/$package"
    [ -e "$dir/.unpacked" ] && return 0
    rm -rf "$dir" && mkdir -p "$dir"
    local versions
    versions=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV | uniq)
    if [ -z "$versions" ]; then
        log "no source package '$package' is known to apt (is a deb-src entry missing?)"
        return 1
    fi
    local v
    for v in $versions; do
        if (cd "$dir" && apt-get source -qq "$package=$v" >"$dir/.fetch.log" 2>&1); then
            local tree
            tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
            [ -n "$tree" ] || continue
            ln -sfn "$(basename "$tree")" "$dir/tree"
            echo "$v" >"$dir/.unpacked"
            log "source $package $v"
            return 0
        fi
        find "$dir" -mindepth 1 -maxdepth 1 ! -name .fetch.log -exec rm -rf {} +
    done
    log "the source of '$package' could not be fetched:"
    tail -n 5 "$dir/.fetch.log" >&2
    return 1
}

# Configures, builds and installs one CMake project (the source tree, or a folder of it).
build() {
    local name=$1 package=$2 subdir=$3
    shift 3
    local stamp="$prefix/.built-$name"
    [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && return 0
    fetch "$package"
    log "building $name"
    local b="$work/$name"
    rm -rf "$b"
    emcmake cmake -S "$src/$package/tree/$subdir" -B "$b" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$b.configure.log" 2>&1 ||
        {
            tail -n 30 "$b.configure.log" >&2
            return 1
        }
    cmake --build "$b" -j "$jobs" >"$b.build.log" 2>&1 || {
        tail -n 30 "$b.build.log" >&2
        return 1
    }
    cmake --install "$b" >"$b.install.log" 2>&1 || {
        tail -n 30 "$b.install.log" >&2
        return 1
    }
    echo "$recipe" >"$stamp"
}

# zlib's CMake file needs the Windows resource file that Debian's source leaves out; its own
# configure script builds the static library.
build_zlib() {
    local stamp="$prefix/.built-zlib"
    [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && return 0
    fetch zlib
    log "building zlib"
    local b="$work/zlib"
    rm -rf "$b" && cp -a "$src/zlib/tree/." "$b"
    (cd "$b" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
        >"$b.log" 2>&1 || {
        tail -n 30 "$b.log" >&2
        return 1
    }
    echo "$recipe" >"$stamp"
}

build_zlib
build libpng libpng1.6 . -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
build freetype freetype . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
build sdl2 libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_image libsdl2-image . -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build sdl2_ttf libsdl2-ttf . -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build sdl2_mixer libsdl2-mixer . -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF
build box2d box2d . -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# glm and nlohmann-json are headers: the system's, seen through a folder of their own so that
# the host's other headers stay out of the browser build (cmake/web-packages/).
mkdir -p "$prefix/headers"
for h in glm nlohmann; do
    if [ ! -d "/usr/include/$h" ]; then
        log "/usr/include/$h is missing (scripts/deps.sh installs it)"
        exit 1
    fi
    ln -sfn "/usr/include/$h" "$prefix/headers/$h"
done

echo "$prefix"
