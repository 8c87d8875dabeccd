#!/usr/bin/env bash
# The browser test: builds the browser build (scripts/web-build.sh) and plays it in Debian's
# headless chromium (browser/test/browser.test.mjs, node's test runner). Skipped, with the reason,
# where emcc or chromium is not there and cannot be installed.
#   scripts/web-test.sh [node --test options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if ! scripts/web-tools.sh; then
    missing=()
    command -v emcc >/dev/null || missing+=(emcc)
    command -v chromium >/dev/null || missing+=(chromium)
    echo "web-test: SKIPPED: ${missing[*]} not installed and could not be installed (scripts/web-tools.sh)."
    exit 0
fi
if ! command -v node >/dev/null; then
    echo "web-test: SKIPPED: node (which emscripten brings) is not installed."
    exit 0
fi
mkdir -p build/web
if ! scripts/web-build.sh >build/web/build.log 2>&1; then
    tail -n 40 build/web/build.log
    echo "web-test: FAILED: the browser build did not build (build/web/build.log)."
    exit 1
fi
site="$root/build/web/site"
for f in riftguard.js riftguard.wasm riftguard.data; do
    printf 'web-test: %-15s %8d KiB (%d KiB gzipped)\n' "$f" $(($(stat -c %s "$site/$f") / 1024)) \
        $(($(gzip -c "$site/$f" | wc -c) / 1024))
done
RIFTGUARD_WEB_SITE="$site" node --test "$@" browser/test/browser.test.mjs
