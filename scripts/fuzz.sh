#!/usr/bin/env bash
# Builds the save-slot fuzz targets with clang-14 (libFuzzer, ASan, UBSan) into build/fuzz/
# and runs each for the given number of seconds (default 60; 0 only builds them):
#   slot_file_fuzz   the bytes of a slot file through the format functions (seeds: fuzz/corpus/)
#   slot_files_fuzz  the slot files as the game loads, restores and saves them, in a temporary
#                    data folder (on /dev/shm when there is one)
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
out="${2:-$root/build/fuzz}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(slot_file_fuzz slot_files_fuzz)

"$root/scripts/deps.sh"
mkdir -p "$out/findings"
sources=(
  "$root/src/game/persistence/slot_format.cpp"
  "$root/src/game/persistence/save_scrambling.cpp"
  "$root/src/game/persistence/save_records.cpp"
  "$root/src/game/persistence/slot_files.cpp"
  "$root/src/runtime/files.cpp"
  "$root/src/runtime/log.cpp"
  "$root/src/runtime/float_decimal.cpp"
)
for target in "${targets[@]}"; do
  clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root/src" "$root/fuzz/$target.cpp" "${sources[@]}" -o "$out/$target"
done

[ "$seconds" -gt 0 ] || exit 0
for target in "${targets[@]}"; do
  # The seeds stay in fuzz/; what the run learns goes to the build folder.
  corpus=("$out/corpus-$target")
  mkdir -p "${corpus[0]}"
  [ "$target" = slot_file_fuzz ] && corpus+=("$root/fuzz/corpus")
  echo "== $target: $seconds s"
  "$out/$target" "${corpus[@]}" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$target-" -print_final_stats=1
done
