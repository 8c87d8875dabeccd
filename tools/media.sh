#!/usr/bin/env bash
# Media of the front end made from the generated art at build time, into the generated
# content folder given as $1:
#   videos/ending.ogv        the ending: the generated pictures and music as Ogg Theora/Vorbis
#   sounds/intro/voice_N.wav the intro's narrator, spoken by espeak-ng from tools/intro_lines.txt
# The pictures and music it reads (video-frames/) are removed afterwards, so that only the
# video file is content.
set -euo pipefail
out="$1"
lines="$(dirname "$0")/intro_lines.txt"
frames="$out/video-frames"
mkdir -p "$out/videos" "$out/sounds/intro"
ffmpeg -y -loglevel error -framerate 12 -i "$frames/ending/%03d.png" -i "$frames/ending.wav" \
  -c:v libtheora -q:v 7 -pix_fmt yuv420p -c:a libvorbis -q:a 4 -shortest "$out/videos/ending.ogv"
n=0
while IFS= read -r line || [ -n "$line" ]; do
  [ -z "$line" ] && continue
  n=$((n + 1))
  espeak-ng -v en-gb -s 150 -p 38 -w "$out/sounds/intro/voice_$n.wav" "$line"
done < "$lines"
rm -rf "$frames"
