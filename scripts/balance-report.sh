#!/usr/bin/env bash
# The balance report in one command: plays the campaign headless with the bot (from a new
# slot in a temporary data folder) and draws its plots with gnuplot.
#   scripts/balance-report.sh [DIR]          play, then plot into DIR (default build/balance)
#   scripts/balance-report.sh --plot DIR     plot an earlier run's DIR/campaign.csv again
# DIR gets campaign.{json,csv,md}, shots/ (every attempt 30 s in), gold.png, margin.png,
# time.png and balance.md (the table and the three plots).
set -euo pipefail
cd "$(dirname "$0")/.."
play=1
if [ "${1:-}" = "--plot" ]; then
  play=0
  shift
fi
dir=${1:-build/balance}
if ((play)); then
  scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target riftguard-headless
  rm -rf "$dir/shots"
  mkdir -p "$dir"
  status=0
  build/bin/riftguard-headless --campaign --report "$dir" --level-shots 30 --log "$dir/campaign.log" || status=$?
  [ "$status" -le 1 ] || exit "$status" # 1: the campaign stopped early; the report says why
fi
csv=$dir/campaign.csv
[ -f "$csv" ] || { echo "no $csv: play the campaign first" >&2; exit 66; }
if [ "$(wc -l <"$csv")" -lt 2 ]; then
  echo "$csv holds no attempt" >&2
  exit 65
fi
gnuplot <<GNUPLOT
set datafile separator ","
set terminal pngcairo size 1100,520 font "DejaVu Sans,11"
set key top left
set grid ytics
set offsets 0.6, 0.6, 0, 0
set style fill solid 0.8 border -1
label(l, r, a) = sprintf("%d%s", int(l), r > 0 ? "r" : (a > 1 ? sprintf("/%d", int(a)) : ""))
set xtics rotate by -45 font ",9"

set output "$dir/gold.png"
set title "Gold over the campaign (before the fee and back from the level)"
set xlabel "attempt (level; r: replay for gold, /n: n-th attempt)"
set ylabel "gold"
plot "$csv" every ::1 using 1:10:xtic(label(\$2, \$4, \$3)) with linespoints lw 2 pt 7 title "before", \
     "" every ::1 using 1:(\$12 >= 0 ? \$12 : 1/0) with linespoints lw 2 pt 5 title "after"

set output "$dir/margin.png"
set title "Margin per attempt: the part of the path the closest enemy still had to walk"
set ylabel "margin (0: the portal was reached)"
set yrange [0:1]
set boxwidth 0.7
plot "$csv" every ::1 using 1:(\$5 == 1 ? \$9 : 1/0):xtic(label(\$2, \$4, \$3)) with boxes lc rgb "#3a8f3a" title "won", \
     "" every ::1 using 1:(\$5 == 0 ? 0.02 : 1/0) with boxes lc rgb "#c03030" title "lost"

set output "$dir/time.png"
set title "Game time per attempt"
set ylabel "seconds of game time"
set yrange [0:*]
plot "$csv" every ::1 using 1:6:xtic(label(\$2, \$4, \$3)) with boxes lc rgb "#3060b0" title "time"
GNUPLOT
{
  cat "$dir/campaign.md"
  printf '\n![gold](gold.png)\n\n![margin](margin.png)\n\n![time](time.png)\n'
} >"$dir/balance.md"
echo "balance report: $dir/balance.md"
