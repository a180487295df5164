#!/usr/bin/env bash
# Makes Velvetine's sound clips and their index: two loopable background tracks, the short interface
# effects and the spoken compliments of the result screen, then writes clips.json with every clip's
# length. Needs sox (with Ogg Vorbis support) and espeak-ng. The clips are committed; the build never
# runs this script. Run it again only to change the sounds:
#   tools/make-audio/make_audio.sh [output folder, default content/audio]

# Effect fragments such as $(ending N) are word lists on purpose; chords are comma-separated notes.
# shellcheck disable=SC2046,SC2054
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${1:-$HERE/../../content/audio}
WORK=$(mktemp -d)
if [[ -n ${MAKE_AUDIO_KEEP:-} ]]; then echo "Keeping work files in $WORK"; else trap 'rm -rf "$WORK"' EXIT; fi
mkdir -p "$OUT/music" "$OUT/sfx" "$OUT/voice" "$WORK/notes" "$WORK/tracks"
OUT=$(cd "$OUT" && pwd)

R=44100         # render rate: sox's pluck voice needs 44.1 kHz or more
FINAL_RATE=22050
QUALITY=3       # Ogg Vorbis quality; mono 22 kHz at 3 stays near 40 kbit/s

sx() { sox -V1 "$@"; }
# MIDI note number -> sox's notation in semitones from A4.
semis() { echo "%$(($1 - 69))"; }
# Writes a clip as mono Ogg Vorbis at the final rate.
encode() { sx "$1" -r "$FINAL_RATE" -c 1 -C "$QUALITY" "$2"; }

# ---------------------------------------------------------------------------------------------------
# Instruments. Each renders one event into file $1 lasting exactly $3 samples at rate R; $2 is the
# event's token: a MIDI note, a comma-separated chord of MIDI notes, or a drum letter.
# ---------------------------------------------------------------------------------------------------

# Closes a note exactly at $n samples with a short fade so cut notes never click.
ending() { echo "trim 0 ${1}s fade q 0 ${1}s 0.04"; }

# Tones of a chord for synth: "tri %-9 tri %-5 ...".
chord_tones() {
  local wave=$1 notes=$2 shift=$3 out="" m
  for m in ${notes//,/ }; do out+="$wave $(semis $((m + shift))) "; done
  echo "$out"
}
count_notes() { local c=${1//[^,]/}; echo $((${#c} + 1)); }

# Harp-like pluck for the pop track's arpeggios.
inst_harp() {
  sx -r $R -n "$1" synth "${3}s" pluck "$(semis "$2")" 0 0 45 25 85 lowpass 5000 \
    $(ending "$3") gain -n -3
}
# Glassy bell for the pop track's melody: a sine with a quiet octave, ringing off exponentially.
inst_bell() {
  sx -r $R -c 2 -n "$1" synth 6 sine "$(semis "$2")" sine "$(semis $(($2 + 12)))" \
    remix 1v0.8,2v0.18 fade h 0.006 fade l 0 6 5.99 $(ending "$3") gain -n -3
}
# Warm pad under the pop track: soft triangles an octave below the voicing.
inst_pad() {
  sx -r $R -c "$(count_notes "$2")" -n "$1" synth "${3}s" $(chord_tones triangle "$2" -12) \
    remix - lowpass 1400 fade h 0.25 "${3}s" 0.5 gain -n -3
}
# Plucked bass.
inst_bass() {
  sx -r $R -n "$1" synth "${3}s" pluck "$(semis "$2")" 0 0 70 15 70 lowpass 900 \
    $(ending "$3") gain -n -3
}
# Electric-piano chord for the lounge track: sines with a soft triangle, tremolo, slow decay.
inst_epiano() {
  local n
  n=$(count_notes "$2")
  sx -r $R -c $((2 * n)) -n "$1" synth 6 $(chord_tones sine "$2" 0) $(chord_tones triangle "$2" 12) \
    remix - lowpass 2500 tremolo 4.5 25 fade h 0.01 fade l 0 6 5.99 $(ending "$3") gain -n -3
}
# Vibraphone-like melody for the lounge track: fundamental plus its bright fourth partial, with vibrato.
inst_vibes() {
  sx -r $R -c 2 -n "$1" synth 6 sine "$(semis "$2")" sine "$(semis $(($2 + 24)))" \
    remix 1v0.85,2v0.12 tremolo 5.5 35 fade h 0.004 fade l 0 6 5.99 $(ending "$3") gain -n -3
}
# Upright-ish walking bass.
inst_upright() {
  sx -r $R -n "$1" synth "${3}s" pluck "$(semis "$2")" 0 0 60 10 60 lowpass 700 \
    $(ending "$3") gain -n -3
}
# Drum hits, padded with silence to the event's length.
drum_pad() { echo "pad 0 12 trim 0 ${1}s"; }
inst_kick() {
  sx -r $R -n "$1" synth 0.32 sine 130/45 fade l 0 0.32 0.3 gain -n -3 $(drum_pad "$3")
}
inst_softkick() {
  sx -r $R -n "$1" synth 0.3 sine 90/48 fade l 0 0.3 0.28 lowpass 300 gain -n -3 $(drum_pad "$3")
}
inst_clap() {
  sx -r $R -c 2 -n "$1" synth 0.2 noise sine 200/160 remix 1v0.7,2v0.35 bandpass 1600 1.2q \
    fade h 0.002 fade l 0 0.2 0.195 gain -n -3 $(drum_pad "$3")
}
inst_hat() {
  local len=0.045 out=0.044
  if [[ $2 == o ]]; then len=0.16 out=0.155; fi
  sx -r $R -n "$1" synth $len noise highpass 7500 fade l 0 $len $out gain -n -3 $(drum_pad "$3")
}
inst_ride() {
  sx -r $R -c 4 -n "$1" synth 1.2 sine 3100 sine 4730 sine 6020 noise remix 1v0.4,2v0.3,3v0.2,4v0.15 \
    highpass 2500 fade l 0 1.2 1.19 gain -n -3 $(drum_pad "$3")
}
inst_brush() {
  sx -r $R -n "$1" synth 0.42 pinknoise bandpass 3200 0.7q fade q 0.09 0.42 0.32 gain -n -3 \
    $(drum_pad "$3")
}

# ---------------------------------------------------------------------------------------------------
# Tracks. A score is a list of tokens, one per slot: a note, chord or hit starts an event, "-" holds
# the event through the slot, "." is silence. Slot lengths (samples) come from SLOTS, repeating.
# ---------------------------------------------------------------------------------------------------

# render_track INSTRUMENT OUTPUT TOKEN...
render_track() {
  local inst=$1 out=$2
  shift 2
  local -a tokens=("$@") parts=()
  local i=0 count=${#tokens[@]} nslots=${#SLOTS[@]}
  while ((i < count)); do
    local tok=${tokens[i]} len=${SLOTS[i % nslots]}
    ((i++)) || true
    if [[ $tok == . ]]; then
      while ((i < count)) && [[ ${tokens[i]} == . ]]; do len=$((len + SLOTS[i % nslots])); ((i++)) || true; done
      local f="$WORK/notes/rest_$len.wav"
      [[ -f $f ]] || sx -r $R -c 1 -n "$f" trim 0 "${len}s"
    else
      while ((i < count)) && [[ ${tokens[i]} == - ]]; do len=$((len + SLOTS[i % nslots])); ((i++)) || true; done
      local f="$WORK/notes/${inst}_${tok//,/_}_$len.wav"
      [[ -f $f ]] || "inst_$inst" "$f" "$tok" "$len"
    fi
    parts+=("$f")
  done
  sx "${parts[@]}" "$out"
}

# mix_song OUTPUT TOTAL_SAMPLES VOLUME TRACK [VOLUME TRACK]...: mixes the tracks, adds the room, folds
# the reverb tail that rings past the end back onto the start so the loop point is seamless.
mix_song() {
  local out=$1 total=$2
  shift 2
  local -a args=()
  while (($#)); do args+=(-v "$1" "$2"); shift 2; done
  sx -m "${args[@]}" "$WORK/mix.wav" highpass 35 pad 0 4 reverb 35 55 60 100 12
  sx "$WORK/mix.wav" "$WORK/head.wav" trim 0 "${total}s"
  sx "$WORK/mix.wav" "$WORK/tail.wav" trim "${total}s"
  sx -m -v 1 "$WORK/head.wav" -v 1 "$WORK/tail.wav" "$WORK/loop.wav" trim 0 "${total}s" norm -2
  encode "$WORK/loop.wav" "$out"
}

# ---------------------------------------------------------------------------------------------------
# bg_0 "Boutique": light pop in C major, 100 bpm, 16 bars of straight eighths (0.3 s each).
# ---------------------------------------------------------------------------------------------------
song_pop() {
  SLOTS=(13230)
  local -A voicing=([C]=60,64,67 [Am]=57,60,64 [F]=57,60,65 [G]=55,59,62 [Em]=55,59,64 [Dm]=57,62,65)
  local -A root=([C]=48 [Am]=45 [F]=41 [G]=43 [Em]=40 [Dm]=38)
  local chords=(C Am F G C Am F G F G Em Am Dm G C G)
  local pad=() arp=() bass=() c t0 t1 t2 r
  for c in "${chords[@]}"; do
    pad+=("${voicing[$c]}" - - - - - - -)
    IFS=, read -r t0 t1 t2 <<<"${voicing[$c]}"
    arp+=($((t0 + 12)) $((t2 + 12)) $((t0 + 24)) $((t2 + 12)) $((t1 + 12)) $((t2 + 12)) $((t0 + 24)) $((t2 + 12)))
    r=${root[$c]}
    bass+=("$r" - - "$r" "$r" - $((r + 7)) -)
  done
  local melody=(
    76 - 79 - 81 - 79 76   72 - - - 76 - 74 72   77 - 76 - 74 - 72 -   74 - - - . . 71 74
    76 - 79 - 84 - 83 79   81 - - - 79 76 - 72   74 - 77 - 76 - 74 72   74 - - - - - . .
    81 - 81 79 77 - 76 77  79 - - - 74 - 79 -    83 - 79 - 76 - 79 -    81 - - - 76 - 72 -
    77 - 81 - 84 - 81 -    83 - - 81 79 - 74 -   76 - 79 - 72 - - -     74 - 79 - 77 - 74 -
  )
  local groove_k=(x . . . x . x .) groove_s=(. . x . . . x .) fill_s=(. . x . . . x x)
  local kick=() clap=() hat=() bar
  for ((bar = 0; bar < 16; bar++)); do
    kick+=("${groove_k[@]}")
    if ((bar % 8 == 7)); then clap+=("${fill_s[@]}"); else clap+=("${groove_s[@]}"); fi
    hat+=(x x x o x x x o)
  done
  local T=$WORK/tracks
  render_track pad "$T/pop_pad.wav" "${pad[@]}"
  render_track harp "$T/pop_arp.wav" "${arp[@]}"
  render_track bass "$T/pop_bass.wav" "${bass[@]}"
  render_track bell "$T/pop_melody.wav" "${melody[@]}"
  render_track kick "$T/pop_kick.wav" "${kick[@]}"
  render_track clap "$T/pop_clap.wav" "${clap[@]}"
  render_track hat "$T/pop_hat.wav" "${hat[@]}"
  mix_song "$OUT/music/bg_0.ogg" $((16 * 8 * 13230)) \
    0.22 "$T/pop_pad.wav" 0.24 "$T/pop_arp.wav" 0.34 "$T/pop_bass.wav" 0.42 "$T/pop_melody.wav" \
    0.40 "$T/pop_kick.wav" 0.30 "$T/pop_clap.wav" 0.12 "$T/pop_hat.wav"
}

# ---------------------------------------------------------------------------------------------------
# bg_1 "Velvet Lounge": swung lounge in F major, 83 bpm (0.72 s beats split 2:1), 16 bars.
# ---------------------------------------------------------------------------------------------------
song_lounge() {
  SLOTS=(21168 10584)
  local -A voicing=([Fmaj7]=53,57,60,64 [Dm7]=53,57,60,62 [Gm7]=55,58,62,65 [C7]=52,55,58,62
    [Bbmaj7]=53,57,58,62 [Bbm6]=53,55,58,61 [Am7]=55,57,60,64 [D7]=54,57,60,62)
  # Two chords per bar (first half, second half).
  local halves=(Fmaj7 Fmaj7 Dm7 Dm7 Gm7 Gm7 C7 C7 Fmaj7 Fmaj7 Dm7 Dm7 Gm7 Gm7 C7 C7
    Bbmaj7 Bbmaj7 Bbm6 Bbm6 Am7 Am7 D7 D7 Gm7 Gm7 C7 C7 Fmaj7 Fmaj7 Gm7 C7)
  local comp=() i a b
  for ((i = 0; i < 32; i += 2)); do
    a=${voicing[${halves[i]}]} b=${voicing[${halves[i + 1]}]}
    if [[ ${halves[i]} == "${halves[i + 1]}" ]]; then comp+=("$a" - - "$a" - - - -); else comp+=("$a" - - - "$b" - - -); fi
  done
  # Walking bass, a quarter note (two slots) each.
  local walk=(41 45 48 40  38 41 45 44  43 46 50 47  48 46 45 43  41 43 45 48  50 48 45 44  43 45 46 47
    48 46 43 40  46 50 53 50  46 49 48 46  45 48 52 48  50 48 45 44  43 46 50 46  48 52 46 40
    41 45 48 45  43 46 48 40)
  local bass=() m
  for m in "${walk[@]}"; do bass+=("$m" -); done
  local melody=(
    . . 69 72 76 - - -     74 - 72 - 69 - . .     . 70 74 77 79 - 77 -   76 - - - . . 72 74
    76 - 77 76 72 - 69 -   72 - - - 74 72 69 -    70 - 74 - 77 - 76 74   72 - - - . . . .
    74 - 77 - 81 - 79 77   79 - 77 - 73 - . .     72 - 76 - 79 - 76 -    78 - - - 74 - 72 -
    70 - 74 - 77 - 79 -    81 - 79 - 76 - 72 -    77 - - - . . 69 72     74 - - 70 72 - - .
  )
  local ride=() brush=() kick=() bar
  for ((bar = 0; bar < 16; bar++)); do
    ride+=(x . x x x . x x)
    brush+=(. . x - . . x -)
    kick+=(x . . . x . . .)
  done
  local T=$WORK/tracks
  render_track epiano "$T/lounge_comp.wav" "${comp[@]}"
  render_track upright "$T/lounge_bass.wav" "${bass[@]}"
  render_track vibes "$T/lounge_melody.wav" "${melody[@]}"
  render_track ride "$T/lounge_ride.wav" "${ride[@]}"
  render_track brush "$T/lounge_brush.wav" "${brush[@]}"
  render_track softkick "$T/lounge_kick.wav" "${kick[@]}"
  mix_song "$OUT/music/bg_1.ogg" $((16 * 4 * 31752)) \
    0.50 "$T/lounge_comp.wav" 0.35 "$T/lounge_bass.wav" 0.45 "$T/lounge_melody.wav" \
    0.10 "$T/lounge_ride.wav" 0.14 "$T/lounge_brush.wav" 0.30 "$T/lounge_kick.wav"
}

# ---------------------------------------------------------------------------------------------------
# Effects.
# ---------------------------------------------------------------------------------------------------
# Rings note $2 (MIDI) as a bell for $3 seconds starting $4 seconds in, into file $1.
bell_at() {
  sx -r $R -c 2 -n "$1" synth "$3" sine "$(semis "$2")" sine "$(semis $(($2 + 12)))" remix 1v0.8,2v0.25 \
    fade h 0.003 fade l 0 "$3" "$(echo "$3 - 0.01" | bc -l)" gain -n -3 pad "$4"
}
# Mixes the given files without scaling each down by their number.
mix_all() {
  local out=$1
  shift
  local -a args=()
  local f
  for f in "$@"; do args+=(-v 1 "$f"); done
  sx -m "${args[@]}" "$out"
}

make_effects() {
  local W=$WORK/fx S=$OUT/sfx
  mkdir -p "$W"
  # click: a short, dry tick.
  sx -r $R -c 2 -n "$W/click.wav" synth 0.03 sine 2400/1200 noise remix 1v0.8,2v0.2 \
    fade l 0 0.03 0.029 highpass 600 norm -3
  encode "$W/click.wav" "$S/click.ogg"
  # pop: a rising bubble.
  sx -r $R -n "$W/pop.wav" synth 0.09 sine 320/1100 fade h 0.002 0.09 0.06 norm -3
  encode "$W/pop.wav" "$S/pop.ogg"
  # star: a rising sparkle of bells in C major.
  local notes=(84 88 91 96 100) i files=()
  for i in "${!notes[@]}"; do
    bell_at "$W/star_$i.wav" "${notes[i]}" 0.7 "$(echo "$i * 0.055" | bc -l)"
    files+=("$W/star_$i.wav")
  done
  mix_all "$W/star_dry.wav" "${files[@]}"
  sx "$W/star_dry.wav" "$W/star.wav" pad 0 0.3 echo 0.8 0.6 90 0.25 reverb 30 norm -3
  encode "$W/star.wav" "$S/star.ogg"
  # coin: the classic two-note pickup (B5 then E6), square waves softened.
  sx -r $R -n "$W/coin_a.wav" synth 0.07 square 988 lowpass 4500 gain -n -6
  sx -r $R -n "$W/coin_b.wav" synth 0.38 square 1319 lowpass 4500 fade l 0 0.38 0.36 gain -n -6
  sx "$W/coin_a.wav" "$W/coin_b.wav" "$W/coin.wav" pad 0 0.15 reverb 15 norm -3
  encode "$W/coin.wav" "$S/coin.ogg"
  # purchase: a register-drawer rattle, the coin and a bright major chord.
  sx -r $R -n "$W/drawer.wav" synth 0.12 noise bandpass 2500 2q fade l 0 0.12 0.11 gain -n -10
  bell_at "$W/ch_1.wav" 84 0.9 0.12
  bell_at "$W/ch_2.wav" 88 0.9 0.12
  bell_at "$W/ch_3.wav" 91 0.9 0.12
  sx "$W/coin.wav" "$W/coin_late.wav" pad 0.05 gain -4
  mix_all "$W/purchase_dry.wav" "$W/drawer.wav" "$W/coin_late.wav" "$W/ch_1.wav" "$W/ch_2.wav" "$W/ch_3.wav"
  sx "$W/purchase_dry.wav" "$W/purchase.wav" pad 0 0.3 reverb 25 norm -3
  encode "$W/purchase.wav" "$S/purchase.ogg"
  # whoosh: band-passed noise bent upward then down, swelling in and out.
  sx -r $R -n "$W/whoosh.wav" synth 0.55 pinknoise bandpass 700 1.5q bend 0,900,0.3 0.3,-500,0.25 \
    fade h 0.25 0.55 0.3 norm -3
  encode "$W/whoosh.wav" "$S/whoosh.ogg"
  # celebrate: a quick triangle fanfare up the C major arpeggio into a held chord, with a sparkle.
  local fan=(72 76 79) files2=()
  for i in "${!fan[@]}"; do
    sx -r $R -c 2 -n "$W/fan_$i.wav" synth 0.12 triangle "$(semis "${fan[i]}")" square "$(semis "${fan[i]}")" \
      remix 1v0.8,2v0.15 lowpass 5000 fade h 0.005 0.12 0.03 gain -n -6 pad "$(echo "$i * 0.11" | bc -l)"
    files2+=("$W/fan_$i.wav")
  done
  sx -r $R -c 4 -n "$W/fan_chord.wav" synth 1.1 $(chord_tones triangle 72,76,79,84 0) remix - lowpass 5000 \
    tremolo 6 20 fade h 0.01 1.1 0.7 gain -n -6 pad 0.33
  bell_at "$W/sp_1.wav" 96 0.6 0.38
  bell_at "$W/sp_2.wav" 100 0.6 0.45
  bell_at "$W/sp_3.wav" 103 0.6 0.52
  mix_all "$W/celebrate_dry.wav" "${files2[@]}" "$W/fan_chord.wav" "$W/sp_1.wav" "$W/sp_2.wav" "$W/sp_3.wav"
  sx "$W/celebrate_dry.wav" "$W/celebrate.wav" pad 0 0.3 reverb 30 norm -3
  encode "$W/celebrate.wav" "$S/celebrate.ogg"
  # error: two soft descending buzzes.
  sx -r $R -n "$W/err_a.wav" synth 0.14 sawtooth 311 lowpass 1400 fade h 0.005 0.14 0.03 gain -n -6
  sx -r $R -n "$W/err_b.wav" synth 0.3 sawtooth 233 lowpass 1200 fade h 0.005 0.3 0.15 gain -n -6
  sx "$W/err_a.wav" "$W/err_b.wav" "$W/error.wav" norm -3
  encode "$W/error.wav" "$S/error.ogg"
}
EFFECTS=(click pop star coin purchase whoosh celebrate error)

# ---------------------------------------------------------------------------------------------------
# Spoken compliments: the text shown on the result screen, and the file it is spoken in.
# ---------------------------------------------------------------------------------------------------
COMPLIMENTS=(
  "Gorgeous!|gorgeous"
  "Stunning!|stunning"
  "Fabulous!|fabulous"
  "Perfect Look!|perfect_look"
  "So Stylish!|so_stylish"
  "Amazing!|amazing"
  "Wow, Beautiful!|wow_beautiful"
  "Fantastic!|fantastic"
)
make_voices() {
  local entry text slug
  for entry in "${COMPLIMENTS[@]}"; do
    text=${entry%%|*} slug=${entry##*|}
    espeak-ng -v en-us+f3 -p 72 -s 150 -a 160 -w "$WORK/$slug.raw.wav" "$text"
    sx "$WORK/$slug.raw.wav" "$WORK/$slug.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
      highpass 90 pad 0.05 0.35 reverb 18 40 40 norm -1
    encode "$WORK/$slug.wav" "$OUT/voice/$slug.ogg"
  done
}

# ---------------------------------------------------------------------------------------------------
# Index.
# ---------------------------------------------------------------------------------------------------
length_of() { printf '%.3f' "$(soxi -D "$1")"; }
# json_entry NAME RELATIVE_FILE: one catalogue entry (names here need no escaping beyond quotes).
json_entry() { printf '    {"name": "%s", "file": "%s", "length": %s}' "${1//\"/\\\"}" "$2" "$(length_of "$OUT/$2")"; }
write_index() {
  local entry track effect sep
  {
    echo '{'
    echo '  "music": ['
    sep=""
    for track in bg_0 bg_1; do printf '%s' "$sep"; json_entry "$track" "music/$track.ogg"; sep=$',\n'; done
    printf '\n  ],\n  "effects": [\n'
    sep=""
    for effect in "${EFFECTS[@]}"; do printf '%s' "$sep"; json_entry "$effect" "sfx/$effect.ogg"; sep=$',\n'; done
    printf '\n  ],\n  "compliments": [\n'
    sep=""
    for entry in "${COMPLIMENTS[@]}"; do
      printf '%s' "$sep"
      json_entry "${entry%%|*}" "voice/${entry##*|}.ogg"
      sep=$',\n'
    done
    printf '\n  ]\n}\n'
  } >"$OUT/clips.json"
}

song_pop
song_lounge
make_effects
make_voices
write_index
echo "Clips written to $OUT"
