#!/usr/bin/env bash
# Makes the MP3 files the decoder is tested on, as authors bring them, into
# a folder (run by the build; sox and lame):
#   whole.mp3         one second of tone, with an Info tag (exact length)
#   padded.mp3        whole.mp3 followed by 4 KiB of zeros
#   junk.mp3          whole.mp3 followed by a few bytes of junk
#   junk_padded.mp3   junk.mp3 followed by 4 KiB of zeros
#   rate_change.mp3   whole.mp3 followed by frames of another rate (44.1 kHz stereo)
#   cut.mp3           whole.mp3 cut off mid-stream
#   cut_untagged.mp3  the tone without an Info tag, cut off inside a frame
#   wave.mp3          the tone as a WAV file
#   ogg.mp3           the tone as an Ogg Vorbis file
set -euo pipefail
out="$1"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -c 1 -b 16 "$tmp/tone.wav" synth 1.0 sine 440 vol 0.5
lame --quiet -V 9 -m m "$tmp/tone.wav" "$tmp/whole.mp3"
lame --quiet -b 32 -t -m m "$tmp/tone.wav" "$tmp/untagged.mp3"
cut_at() { head -c $(( $(stat -c %s "$1") * 6 / 10 )) "$1"; }
cp "$tmp/whole.mp3" "$out/whole.mp3"
{ cat "$tmp/whole.mp3"; head -c 4096 /dev/zero; } > "$out/padded.mp3"
{ cat "$tmp/whole.mp3"; printf '\377\363\200\304junk'; } > "$out/junk.mp3"
{ cat "$out/junk.mp3"; head -c 4096 /dev/zero; } > "$out/junk_padded.mp3"
sox -n -r 44100 -c 2 -b 16 "$tmp/other.wav" synth 0.2 sine 660 vol 0.5
lame --quiet -b 128 -t "$tmp/other.wav" "$tmp/other.mp3"
cat "$tmp/whole.mp3" "$tmp/other.mp3" > "$out/rate_change.mp3"
cut_at "$tmp/whole.mp3" > "$out/cut.mp3"
cut_at "$tmp/untagged.mp3" > "$out/cut_untagged.mp3"
cp "$tmp/tone.wav" "$out/wave.mp3"
sox "$tmp/tone.wav" -t ogg "$out/ogg.mp3"
