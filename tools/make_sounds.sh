#!/usr/bin/env bash
# Makes the placeholder music and sound effects of data/ with sox: tones, sweeps and filtered
# noise, nothing recorded. Music is 8-bit mono at 11025 Hz and effects 16-bit mono at 22050 Hz,
# so the files stay small. Noise is seeded (sox -R), so a run gives the same bytes every time:
#
#     bash tools/make_sounds.sh            # writes data/Music/*.wav and data/Sounds/*.wav
#     bash tools/make_sounds.sh --check    # exits 1 when data/ differs from what the script makes
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=data
if [ "${1:-}" = "--check" ]; then
  OUT=$(mktemp -d)
  trap 'rm -rf "$OUT"' EXIT
fi
mkdir -p "$OUT/Music" "$OUT/Sounds"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; [ "${1:-}" = "--check" ] && rm -rf "$OUT"' EXIT

MUSIC=(-R -r 11025 -b 8 -e unsigned-integer -c 1)
SFX=(-R -r 22050 -b 16 -e signed-integer -c 1)

# note FILE SECONDS FREQUENCY WAVE GAIN: one enveloped note of a track.
note() {
  sox "${MUSIC[@]}" -n "$1" synth "$2" "$4" "$3" fade q 0.01 "$2" 0.05 gain "$5"
}

# track NAME SECONDS_PER_NOTE WAVE GAIN FREQUENCY...: the notes one after the other.
track() {
  local name=$1 length=$2 wave=$3 gain=$4
  shift 4
  local parts=() i=0
  for frequency in "$@"; do
    note "$WORK/$name-$i.wav" "$length" "$frequency" "$wave" "$gain"
    parts+=("$WORK/$name-$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "${MUSIC[@]}" "$OUT/Music/$name.wav"
}

# Lobby: a slow arpeggio in A minor, 6 s.
track music_lobby 0.375 sine -8 220 262 330 440 330 262 220 196 220 262 330 392 330 262 247 220
# Battle: fast square pulses over a low drone, 6 s.
track music_battle 0.1875 square -16 110 110 165 110 131 110 165 147 110 110 165 110 196 175 165 147 \
  110 110 165 110 131 110 165 147 110 110 165 110 196 175 165 147
# Calm: long soft triangle notes, 6 s.
track music_calm 0.75 triangle -10 196 247 294 247 220 262 330 262

# effect NAME ARGUMENTS...: one sound effect, made by sox from nothing.
effect() {
  local name=$1
  shift
  sox "${SFX[@]}" -n "$OUT/Sounds/$name.wav" "$@"
}

effect sfx_shot      synth 0.15 noise fade q 0.005 0.15 0.12 lowpass 3000 gain -6
effect sfx_hit       synth 0.08 brownnoise fade q 0.002 0.08 0.06 gain -3
effect sfx_melee     synth 0.12 pinknoise fade q 0.01 0.12 0.08 lowpass 1500 gain -4
effect sfx_explosion synth 0.6 brownnoise fade q 0.01 0.6 0.5 lowpass 600 gain -1
effect sfx_kill      synth 0.3 sine 400-100 fade q 0.01 0.3 0.1 gain -6
effect sfx_pickup    synth 0.15 sine 880-1320 fade q 0.005 0.15 0.05 gain -8
effect sfx_step      synth 0.05 brownnoise fade q 0.002 0.05 0.04 lowpass 800 gain -10
effect sfx_jump      synth 0.15 sine 300-600 fade q 0.005 0.15 0.05 gain -8
effect sfx_landing   synth 0.1 brownnoise fade q 0.002 0.1 0.08 lowpass 500 gain -6
effect sfx_reload    synth 0.2 square 200 tremolo 30 90 fade q 0.005 0.2 0.05 gain -14
effect sfx_ui_enter  synth 0.08 sine 660-990 fade q 0.005 0.08 0.03 gain -10
effect sfx_ui_exit   synth 0.08 sine 990-660 fade q 0.005 0.08 0.03 gain -10
effect sfx_ui_click  synth 0.04 sine 1200 fade q 0.002 0.04 0.02 gain -12
effect sfx_switch    synth 0.06 square 520 gain -14 fade q 0.002 0.06 0.04 lowpass 2500
effect sfx_door_open  synth 0.5 sine 110-220 tremolo 18 60 fade q 0.02 0.5 0.15 gain -10
effect sfx_door_close synth 0.45 sine 220-100 tremolo 18 60 fade q 0.02 0.45 0.1 gain -10
# The engine loop of the elevators and the trolley: a low hum that repeats without a click.
effect sfx_engine_loop synth 1.0 square 70 gain -16 tremolo 12 70 lowpass 600

if [ "${1:-}" = "--check" ]; then
  status=0
  for file in "$OUT"/Music/*.wav "$OUT"/Sounds/*.wav; do
    relative=${file#"$OUT"/}
    if ! cmp -s "$file" "data/$relative"; then
      echo "make_sounds: data/$relative differs from what the script makes" >&2
      status=1
    fi
  done
  exit $status
fi
echo "make_sounds: wrote $(ls "$OUT"/Music/*.wav "$OUT"/Sounds/*.wav | wc -l) files"
