#!/usr/bin/env bash
# Builds the save-slot fuzz target with clang-14 (libFuzzer, ASan, UBSan) into build/fuzz/
# and runs it for the given number of seconds (default 60) over fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
out="${2:-$root/build/fuzz}"

"$root/scripts/deps.sh"
mkdir -p "$out/corpus" "$out/findings"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src" \
  "$root/fuzz/slot_file_fuzz.cpp" \
  "$root/src/game/persistence/slot_format.cpp" \
  "$root/src/game/persistence/save_scrambling.cpp" \
  "$root/src/game/persistence/save_records.cpp" \
  "$root/src/runtime/float_decimal.cpp" \
  -o "$out/slot_file_fuzz"

# The seeds stay in fuzz/corpus/; what the run learns goes to the build folder.
"$out/slot_file_fuzz" "$out/corpus" "$root/fuzz/corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/findings/" -print_final_stats=1
