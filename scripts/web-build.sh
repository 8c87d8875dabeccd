#!/usr/bin/env bash
# Builds the browser build into build/web/site (index.html, riftguard.js, .wasm, .data):
# the tools and web libraries first when missing (scripts/web-tools.sh, scripts/web-deps.sh),
# the desktop build's generated art and sound, then the game with emscripten.
#   scripts/web-build.sh            the site folder on standard output, the builds on standard error
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
exec 3>&1 1>&2
jobs="${RIFTGUARD_JOBS:-8}"

scripts/deps.sh
if ! scripts/web-tools.sh; then
    echo "web-build: emscripten (emcc) could not be installed" >&2
    exit 1
fi
prefix=$(RIFTGUARD_JOBS="$jobs" scripts/web-deps.sh "$root/build/web-deps")

# Art and sound are drawn, and the level maps imported, by desktop programs.
[ -e build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target generated_content imported_levels

cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web-toolchain.cmake" \
    -DRIFTGUARD_WEB_DEPS="$prefix" -DRIFTGUARD_GENERATED_DIR="$root/build/generated" >/dev/null
cmake --build build/web -j "$jobs"
echo "$root/build/web/site" >&3
