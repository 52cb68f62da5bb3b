#!/usr/bin/env bash
# Synthesises the shared sounds into assets/Sounds/:
#   Bg.mp3     a gentle 32-second music loop (C major, 120 bpm, 16 bars of C G Am F) whose
#              reverb tail is folded back onto its start, so that it loops without a seam;
#   type1.mp3  a short soft "pop" for taps;
#   type2.mp3  a short bright "blip" for a dab of paint.
# The outputs are committed; building never runs this.
# Tools only (not build dependencies): apt-get install -y sox lame libsox-fmt-all bc
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/Sounds"
mkdir -p "$out"
tmp="${KEEP_TMP:-$(mktemp -d)}"
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$tmp"' EXIT

rate=44100
beat=0.5            # seconds per quarter note (120 bpm)
eighth=0.25
bars=16
length=32           # bars * 4 * beat

# Note names as semitones from A4 (440 Hz), the unit of sox's "%n" frequencies.
declare -A N=(
  [F2]=-28 [G2]=-26 [A2]=-24 [C3]=-21 [D3]=-19 [E3]=-17 [F3]=-16 [G3]=-14 [A3]=-12 [B3]=-10
  [C4]=-9 [D4]=-7 [E4]=-5 [F4]=-4 [G4]=-2 [A4]=0 [B4]=2 [C5]=3 [D5]=5 [E5]=7 [F5]=8
  [G5]=10 [A5]=12 [B5]=14 [C6]=15
)

synth() { sox -R -q -n -r "$rate" -c 1 -b 16 "$@"; }

# One track is a list of note files played one after another.
declare -a track
count=0
next() { count=$((count + 1)); f="$(printf '%s/n%05d.wav' "$tmp" "$count")"; }  # sets f

rest() {   # rest SECONDS
  next
  synth "$f" trim 0 "$1"
  track+=("$f")
}

# A soft mallet: plucked string and sine in unison, dying away over the note.
mallet() {   # mallet NOTE SECONDS GAIN_DB
  local d="$2"; next
  synth "$f" synth "$d" pluck "%${N[$1]}" synth sine mix "%${N[$1]}" lowpass 3200 \
    fade l 0.004 "$d" "$(echo "$d * 0.92" | bc -l)" gain "$3"
  track+=("$f")
}

# A harp-like pluck for the accompaniment.
harp() {   # harp NOTE SECONDS GAIN_DB
  local d="$2"; next
  synth "$f" synth "$d" pluck "%${N[$1]}" lowpass 2400 fade l 0.003 "$d" "$(echo "$d * 0.9" | bc -l)" gain "$3"
  track+=("$f")
}

render() {   # render OUT.wav : joins the notes of the current track
  sox -R -q "${track[@]}" "$1"
  track=()
}

# ---------------------------------------------------------------- melody
# Eighth-note counts after each note name; R is a rest. Two bars a line.
melody=(
  "E5 2 G5 2 E5 1 D5 1 C5 2   D5 2 B4 2 D5 2 G5 2"
  "C5 2 E5 2 A5 1 G5 1 E5 2   F5 2 E5 1 D5 1 C5 4"
  "G5 1 A5 1 G5 1 E5 1 C5 2 E5 2   D5 3 E5 1 D5 2 B4 2"
  "A4 2 C5 2 E5 2 A5 2   G5 2 F5 2 E5 2 D5 2"
  "E5 2 G5 2 E5 1 D5 1 C5 2   D5 2 B4 2 D5 2 G5 2"
  "C5 2 E5 2 A5 1 G5 1 E5 2   F5 2 A5 2 G5 4"
  "E5 2 G5 2 C6 2 G5 2   B5 2 G5 2 D5 2 G5 2"
  "A5 3 G5 1 E5 2 C5 2   D5 2 C5 2 A4 2 R 2"
)
for line in "${melody[@]}"; do
  set -- $line
  while [ $# -gt 0 ]; do
    d="$(echo "$2 * $eighth" | bc -l)"
    if [ "$1" = R ]; then rest "$d"; else mallet "$1" "$d" -7; fi
    shift 2
  done
done
render "$tmp/melody.wav"

# ---------------------------------------------------------- accompaniment
chords=(C G Am F)
declare -A ARP=(
  [C]="C3 G3 C4 E4" [G]="G2 D3 G3 B3" [Am]="A2 E3 A3 C4" [F]="F2 C3 F3 A3"
)
declare -A PAD=(
  [C]="C4 E4 G4" [G]="B3 D4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4"
)
pattern=(0 1 2 3 2 1 2 1)
for ((b = 0; b < bars; b++)); do
  c="${chords[$((b % 4))]}"
  read -r -a tones <<< "${ARP[$c]}"
  for i in "${pattern[@]}"; do
    g=-15; [ "$i" = 0 ] && g=-12
    harp "${tones[$i]}" "$eighth" "$g"
  done
done
render "$tmp/arp.wav"

# Soft sustained chords, one per bar, swelling in and out.
for ((b = 0; b < bars; b++)); do
  c="${chords[$((b % 4))]}"
  read -r -a tones <<< "${PAD[$c]}"
  next
  synth "$f" synth 2 sine "%${N[${tones[0]}]}" synth sine mix "%${N[${tones[1]}]}" \
    synth sine mix "%${N[${tones[2]}]}" fade h 0.4 2 0.6 gain -26
  track+=("$f")
done
render "$tmp/pad.wav"

# A soft kick on the first beat and a hushed shaker on the off-beats.
kick="$tmp/kick.wav"; shaker="$tmp/shaker.wav"
synth "$kick" synth 0.18 sine 110-45 fade l 0.002 0.18 0.16 gain -17
synth "$shaker" synth 0.07 pinknoise highpass 5000 fade l 0.004 0.07 0.06 gain -30
for ((b = 0; b < bars; b++)); do
  for ((q = 0; q < 4; q++)); do
    if [ "$q" = 0 ]; then
      next; sox -R -q "$kick" "$f" pad 0 "$(echo "$eighth - 0.18" | bc -l)"; track+=("$f")
    else
      rest "$eighth"
    fi
    next; sox -R -q "$shaker" "$f" pad 0 "$(echo "$eighth - 0.07" | bc -l)"; track+=("$f")
  done
done
render "$tmp/beat.wav"

# ---------------------------------------------------------------- mixing
sox -R -q -m "$tmp/melody.wav" "$tmp/arp.wav" "$tmp/pad.wav" "$tmp/beat.wav" "$tmp/mix.wav" \
  pad 0 3 reverb 35 50 70 gain -n -4
# Fold the tail that runs past the loop's end back onto its start.
sox -R -q "$tmp/mix.wav" "$tmp/head.wav" trim 0 "$length"
sox -R -q "$tmp/mix.wav" "$tmp/tail.wav" trim "$length"
sox -R -q -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "$tmp/loop.wav" trim 0 "$length" \
  fade t 0.01 "$length" 0.01 gain -n -4
lame --quiet -b 80 -m m "$tmp/loop.wav" "$out/Bg.mp3"

# ---------------------------------------------------------------- effects
# type1: a soft round pop, a sine that drops quickly in pitch with a tiny click of air.
synth "$tmp/pop_tone.wav" synth 0.12 sine 720-260 fade l 0.002 0.12 0.11
synth "$tmp/pop_air.wav" synth 0.03 pinknoise lowpass 3000 fade l 0.001 0.03 0.028 gain -14
sox -R -q -m "$tmp/pop_tone.wav" "$tmp/pop_air.wav" "$tmp/type1.wav" pad 0 0.05 gain -n -3
lame --quiet -b 96 -m m "$tmp/type1.wav" "$out/type1.mp3"

# type2: a bright blip that rises, with a sparkle an octave up: a dab of paint.
synth "$tmp/blip_a.wav" synth 0.16 triangle 620-1240 lowpass 5000 fade l 0.003 0.16 0.13
synth "$tmp/blip_b.wav" synth 0.16 sine 1240-2480 fade l 0.003 0.16 0.14 gain -9
synth "$tmp/blip_c.wav" synth 0.04 pinknoise bandpass 2500 1500 fade l 0.001 0.04 0.035 gain -12
sox -R -q -m "$tmp/blip_a.wav" "$tmp/blip_b.wav" "$tmp/blip_c.wav" "$tmp/type2.wav" pad 0 0.06 gain -n -3
lame --quiet -b 96 -m m "$tmp/type2.wav" "$out/type2.mp3"

ls -l "$out"/Bg.mp3 "$out"/type1.mp3 "$out"/type2.mp3
