#!/usr/bin/env bash
# Installs what the browser build and its test need, only when something is missing:
# Debian's emscripten (3.1.6), chromium (the test's headless browser) and dpkg-dev (for
# `apt-get source`), and a deb-src entry for the machine's own suites in a sources file of
# its own, so that the web libraries are built from the distribution's sources.
#   scripts/web-tools.sh          exit status 0 when emcc and chromium are there afterwards
set -euo pipefail

packages=(emscripten chromium dpkg-dev)
sources_file=/etc/apt/sources.list.d/riftguard-web-src.sources

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The deb-src twin of every deb entry of the system's deb822 sources (same mirrors, suites,
# components and keys), or of every one-line "deb" entry.
write_source_entries() {
    local out
    out=$(mktemp)
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] && [ "$f" != "$sources_file" ] || continue
        grep -q '^Types:.*\bdeb\b' "$f" || continue
        grep -q 'debian' "$f" || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$out"
        printf '\n' >>"$out"
    done
    if [ ! -s "$out" ] && [ -e /etc/apt/sources.list ]; then
        # One-line format: keep it one-line in a .list file of our own.
        sources_file=/etc/apt/sources.list.d/riftguard-web-src.list
        grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$out"
    fi
    if [ ! -s "$out" ]; then
        echo "web-tools: no Debian deb entry found to mirror as deb-src" >&2
        rm -f "$out"
        return 1
    fi
    "${sudo_cmd[@]}" install -m 0644 "$out" "$sources_file"
    rm -f "$out"
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
need_src=0
[ -e /etc/apt/sources.list.d/riftguard-web-src.sources ] || [ -e /etc/apt/sources.list.d/riftguard-web-src.list ] ||
    need_src=1

if ((need_src)); then
    write_source_entries || exit 1
fi
if ((${#missing[@]} || need_src)); then
    "${sudo_cmd[@]}" apt-get update -qq || true
fi
if ((${#missing[@]})); then
    echo "web-tools: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null || true
fi
command -v emcc >/dev/null && command -v chromium >/dev/null
