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

# ---------------------------------------------------------------- Polygon Art
# polyartbg1.mp3: a bouncy marimba tune in F major, 112 bpm, 16 bars (34 s), over a plucked
#                 bass and a light shaker; unlike Bg.mp3 it skips along in syncopated eighths.
# polyartbg2.mp3: a sunny tune in G major, 100 bpm, 14 bars (34 s), bells over a soft
#                 ukulele-like strum.
# Both loop the same way as Bg.mp3 (the reverb tail folded onto the start).
# numberclicksound.mp3: a wooden "tock" with a bright ping, for picking a swatch.
# colorfillsound.mp3: a soft rising "bloop" with a shimmer, for a tap on a region.
N[A#2]=-23; N[A#3]=-11; N[F#4]=-3; N[F#5]=9; N[D6]=17
polyart_loop() {   # polyart_loop OUT.mp3 SECONDS : mixes the tracks melody, arp, beat in $tmp
  local out_file="$1" len="$2"
  sox -R -q -m "$tmp/pa_melody.wav" "$tmp/pa_arp.wav" "$tmp/pa_beat.wav" "$tmp/pa_mix.wav" \
    pad 0 3 reverb 30 50 60 gain -n -4
  sox -R -q "$tmp/pa_mix.wav" "$tmp/pa_head.wav" trim 0 "$len"
  sox -R -q "$tmp/pa_mix.wav" "$tmp/pa_tail.wav" trim "$len"
  sox -R -q -m -v 1 "$tmp/pa_head.wav" -v 1 "$tmp/pa_tail.wav" "$tmp/pa_loop.wav" trim 0 "$len" \
    fade t 0.01 "$len" 0.01 gain -n -4
  lame --quiet -b 80 -m m "$tmp/pa_loop.wav" "$out_file"
}

play_lines() {   # play_lines STEP VOICE GAIN LINE... : note/count pairs, R rests
  local step="$1" voice="$2" gain="$3"; shift 3
  local line
  for line in "$@"; do
    set -- $line
    while [ $# -gt 0 ]; do
      local d; d="$(echo "$2 * $step" | bc -l)"
      if [ "$1" = R ]; then rest "$d"; else "$voice" "$1" "$d" "$gain"; fi
      shift 2
    done
  done
}

# A bell: two sines a twelfth apart, dying fast, for the second tune.
bell() {   # bell NOTE SECONDS GAIN_DB
  local d="$2"; next
  synth "$f" synth "$d" sine "%${N[$1]}" synth sine mix "%$((${N[$1]} + 19))" \
    fade l 0.002 "$d" "$(echo "$d * 0.95" | bc -l)" gain "$3"
  track+=("$f")
}

beat_track() {   # beat_track STEP BARS : a soft kick on beats 1 and 3, shaker on the off-beats
  local step="$1" bars_n="$2" b q
  for ((b = 0; b < bars_n; b++)); do
    for ((q = 0; q < 4; q++)); do
      if [ $((q % 2)) = 0 ]; then
        next; sox -R -q "$kick" "$f" pad 0 "$(echo "$step - 0.18" | bc -l)"; track+=("$f")
      else
        rest "$step"
      fi
      next; sox -R -q "$shaker" "$f" pad 0 "$(echo "$step - 0.07" | bc -l)"; track+=("$f")
    done
  done
}

# Tune 1: F major, 112 bpm.
step1="$(echo "60 / 112 / 2" | bc -l)"
play_lines "$step1" mallet -6 \
  "C5 1 F5 1 R 1 A5 1 G5 1 F5 1 C5 2   D5 1 F5 1 R 1 A5 1 C6 2 A5 2" \
  "G5 1 A5 1 G5 1 F5 1 E5 2 C5 2   F5 2 A5 2 F5 4" \
  "A5 1 C6 1 R 1 A5 1 G5 1 F5 1 D5 2   E5 1 G5 1 R 1 C6 1 B5 2 G5 2" \
  "A5 2 G5 1 F5 1 E5 2 D5 2   C5 2 E5 2 G5 4" \
  "C5 1 F5 1 R 1 A5 1 G5 1 F5 1 C5 2   D5 1 F5 1 R 1 A5 1 C6 2 A5 2" \
  "G5 1 A5 1 G5 1 F5 1 E5 2 C5 2   F5 2 A5 2 C6 4" \
  "C6 1 A5 1 R 1 F5 1 G5 1 A5 1 F5 2   D5 1 F5 1 R 1 A5 1 G5 2 E5 2" \
  "F5 2 A5 2 G5 2 E5 2   F5 4 R 4"
render "$tmp/pa_melody.wav"
declare -A PA_ARP1=([F]="F2 C3 F3 A3" [Dm]="D3 A3 D4 F4" [Bb]="A#2 F3 A#3 D4" [C]="C3 G3 C4 E4")
chords1=(F Dm Bb C)
for ((b = 0; b < 16; b++)); do
  read -r -a tones <<< "${PA_ARP1[${chords1[$((b % 4))]}]}"
  for i in 0 2 1 3 0 2 1 3; do harp "${tones[$i]}" "$step1" -14; done
done
render "$tmp/pa_arp.wav"
beat_track "$step1" 16
render "$tmp/pa_beat.wav"
polyart_loop "$out/polyartbg1.mp3" "$(echo "$step1 * 8 * 16" | bc -l)"

# Tune 2: G major, 100 bpm.
step2="$(echo "60 / 100 / 2" | bc -l)"
play_lines "$step2" bell -9 \
  "G5 2 B5 2 D6 2 B5 2   C6 2 A5 2 F#5 4" \
  "G5 2 B5 1 A5 1 G5 2 E5 2   D5 4 R 2 D5 2" \
  "E5 2 G5 2 B5 2 G5 2   A5 2 F#5 2 D5 4" \
  "E5 2 F#5 2 G5 2 A5 2   B5 6 R 2" \
  "G5 2 B5 2 D6 2 B5 2   C6 2 A5 2 F#5 4" \
  "G5 2 E5 2 C6 2 B5 2   A5 2 F#5 2 D5 4" \
  "B5 2 A5 2 G5 2 F#5 2   G5 6 R 2"
render "$tmp/pa_melody.wav"
declare -A PA_ARP2=([G]="G2 D3 G3 B3" [C]="C3 G3 C4 E4" [D]="D3 A3 D4 F#4" [Em]="E3 B3 E4 G4")
chords2=(G C G D Em C D G G C G D Em D)
for ((b = 0; b < 14; b++)); do
  read -r -a tones <<< "${PA_ARP2[${chords2[$b]}]}"
  for i in 0 1 2 3 2 3 2 1; do harp "${tones[$i]}" "$step2" -13; done
done
render "$tmp/pa_arp.wav"
beat_track "$step2" 14
render "$tmp/pa_beat.wav"
polyart_loop "$out/polyartbg2.mp3" "$(echo "$step2 * 8 * 14" | bc -l)"

# numberclicksound: a short wooden tock and a ping a fifth above.
synth "$tmp/tock.wav" synth 0.05 pluck 880 synth sine mix 440 lowpass 2600 fade l 0.001 0.05 0.045
synth "$tmp/ping.wav" synth 0.14 sine 1318 fade l 0.002 0.14 0.13 gain -10
sox -R -q -m "$tmp/tock.wav" "$tmp/ping.wav" "$tmp/numberclick.wav" pad 0 0.04 gain -n -3
lame --quiet -b 96 -m m "$tmp/numberclick.wav" "$out/numberclicksound.mp3"

# colorfillsound: a soft bloop rising an octave, with a bright shimmer.
synth "$tmp/bloop.wav" synth 0.22 sine 330-660 lowpass 2400 fade l 0.004 0.22 0.18
synth "$tmp/shimmer.wav" synth 0.22 triangle 1320-1980 fade l 0.02 0.22 0.2 gain -16
synth "$tmp/puff.wav" synth 0.05 pinknoise lowpass 1800 fade l 0.002 0.05 0.045 gain -16
sox -R -q -m "$tmp/bloop.wav" "$tmp/shimmer.wav" "$tmp/puff.wav" "$tmp/colorfill.wav" pad 0 0.05 gain -n -3
lame --quiet -b 96 -m m "$tmp/colorfill.wav" "$out/colorfillsound.mp3"

ls -l "$out"/polyartbg1.mp3 "$out"/polyartbg2.mp3 "$out"/numberclicksound.mp3 "$out"/colorfillsound.mp3

ls -l "$out"/Bg.mp3 "$out"/type1.mp3 "$out"/type2.mp3
