#!/usr/bin/env bash
# Remakes the sound test fixtures (sox and lame). VBR keeps the Info tag that
# gives exact lengths even at these low bit rates.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -c 1 -b 16 "$tmp/tone.wav" synth 1.0 sine 440 vol 0.5
lame --quiet -V 9 -m m "$tmp/tone.wav" tone_1s_mono.mp3
sox -n -r 44100 -c 2 -b 16 "$tmp/click.wav" synth 0.25 square 1000 fade 0 0.25 0.2 vol 0.5
lame --quiet --resample 44.1 -b 64 -m j "$tmp/click.wav" click_stereo.mp3
sox -n -r 8000 -c 1 -b 16 "$tmp/long.wav" synth 12.0 sine 330 vol 0.5
lame --quiet --abr 8 -m m "$tmp/long.wav" tone_12s.mp3
printf 'This is a plain text file, not an MP3.\n' > not_mp3.mp3
