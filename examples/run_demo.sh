#!/usr/bin/env bash
# The demo: runs the example sessions of examples/ through the analyzer, takes
# their result files through postproc with the scripted answers of
# examples/*.postproc, converts the example NEC deck with deckconv and runs
# the antenna it describes, draws the plot data files with plotdat, prints the
# figures of two pattern files with patview and draws their 3-D patterns and
# polar cuts, checks every example antenna with inspect and draws its wires,
# and prints the paths of the pictures.
#
#   examples/run_demo.sh [BUILD_DIR]      (default: build)
#
# Everything the demo writes lands in BUILD_DIR/demo/ (ignored by git), which
# is emptied first: result files, plot data files, the screen record of every
# program run (*.screen) and the pictures (*.png). Any program that fails ends
# the demo with a non-zero status.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case $build in
  /*) bin=$build ;;
  *) bin=$root/$build ;;
esac
out=$bin/demo
rm -rf "$out"
mkdir -p "$out"
cd "$out"

for session in "$root"/examples/*.session; do
  name=$(basename "$session" .session)
  echo "=================== analyzer < examples/$name.session ==================="
  if ! "$bin/analyzer" < "$session" > "$name.screen"; then
    echo "analyzer failed on examples/$name.session; screen record: $out/$name.screen" >&2
    exit 1
  fi
  # The disk report of the session (the first answer names it) holds the
  # geometry, the source impedances and the tables asked for.
  report=$(head -n 2 "$session" | tail -n 1 | tr -d '\r').OUT
  if [ -e "$report" ]; then tr -d '\r' < "$report"; fi
done

for answers in "$root"/examples/*.postproc; do
  name=$(basename "$answers" .postproc)
  echo "=================== postproc < examples/$name.postproc ==================="
  if ! "$bin/postproc" < "$answers" > "$name.screen"; then
    echo "postproc failed on examples/$name.postproc; screen record: $out/$name.screen" >&2
    exit 1
  fi
  grep -a "PLOT DATA FILE" "$name.screen" || true
done

echo "=================== deckconv < examples/TURNSTILE.NEC ==================="
# A deck as decks are found: blank-separated fields, SY symbols, the second
# dipole a GM copy.  Converted and run in a directory of its own, so that its
# geometry deck VORELIX.INP is not read by the other sessions.
mkdir -p turnstile
(
  cd turnstile
  cp "$root/examples/TURNSTILE.NEC" .
  if ! printf 'TURNSTILE\n' | "$bin/deckconv" > deckconv.screen; then
    echo "deckconv failed on examples/TURNSTILE.NEC; screen record: $out/turnstile/deckconv.screen" >&2
    exit 1
  fi
  tail -n 2 deckconv.screen
  if ! "$bin/analyzer" < "$root/examples/turnstile_deck.analyzer" > analyzer.screen; then
    echo "analyzer failed on the converted turnstile; screen record: $out/turnstile/analyzer.screen" >&2
    exit 1
  fi
  tr -d '\r' < TURNREP.OUT | grep -A 8 'SOURCE DATA'
)

echo "=================== plotdat ==================="
pictures=()
draw() {  # draw PICTURE [plotdat options and plot data files]
  local picture=$1
  shift
  "$bin/plotdat" "$@" "$picture" > /dev/null
  pictures+=("$out/$picture")
}
# The pattern file holds the cut at phi = 0 (theta 0 to 180 degrees); the
# dipole is symmetric about its axis, so --mirror draws the phi = 180 half at
# the negative zenith angles: the whole cut, the figure-eight.
draw dipole_pattern.png --zenith --mirror \
  --title "Half-wave dipole in free space, 7 MHz: elevation pattern" \
  --xlabel "zenith angle theta" --ylabel "total gain (dBi)" \
  --legend "dipole, phi = 0 (positive theta) and 180 (negative theta, by symmetry)" \
  DIPPOLAR.DAT
draw monopole_vs_dipole.png \
  --title "Quarter-wave monopole over perfect ground against the half-wave dipole in free space, 7 MHz" \
  --xlabel "zenith angle theta (degrees)" --ylabel "total gain (dBi)" \
  --legend "monopole 10.2 m over perfect ground" --legend "dipole 20.5 m in free space" \
  MONOGAIN.DAT DIPGAIN.DAT
draw dipole_current.png \
  --title "Half-wave dipole in free space, 7 MHz: current along the wire (1 V source)" \
  --xlabel "distance along the wire from its lower end (m)" \
  --ylabel "current magnitude (A)" --y2label "current phase (degrees)" \
  --legend "magnitude" --legend "phase (none where the current is 0)" --phase \
  DIPCURR.DAT

echo "=================== patview ==================="
# The figures of two pattern files, and their 3-D patterns and polar cuts:
# a horizontal dipole half a wavelength over perfect ground, and the
# 3-element array in free space.
view() {  # view NAME PATTERN_FILE
  local name=$1 file=$2
  echo "--- patview $file --picture ${name}_3d.png --cuts ${name}_cuts.png"
  "$bin/patview" "$file" --picture "${name}_3d.png" --cuts "${name}_cuts.png"
  pictures+=("$out/${name}_3d.png" "$out/${name}_cuts.png")
}
view horizontal_dipole_over_ground HDIPPAT.OUT
view three_element_array ARRAYPAT.OUT

echo "=================== inspect ==================="
# The checks and the geometry picture of each example antenna, the wires
# coloured by current: from the dipole's currents file, the others solved at
# their own frequency.  Status 3 (a check warns) is not a failure here.
geometry() {  # geometry NAME SESSION [inspect options]
  local name=$1 session=$2 status=0
  shift 2
  echo "--- inspect --session examples/$session $* --picture ${name}_geometry.png"
  "$bin/inspect" --session "$root/examples/$session" "$@" --picture "${name}_geometry.png" ||
    status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "inspect failed on examples/$session" >&2
    exit 1
  fi
  pictures+=("$out/${name}_geometry.png")
}
geometry dipole_free_space dipole_free_space.session --currents DIPCUR.OUT
geometry dipole_300mhz dipole_300mhz.session --frequency 299.8
geometry horizontal_dipole_over_ground horizontal_dipole_over_ground.session --frequency 14
geometry inverted_l_two_media inverted_l_two_media.session --frequency 7
geometry monopole_perfect_ground monopole_perfect_ground.session --frequency 7
geometry three_element_array three_element_array_pattern.session --frequency 299.8

echo "=================== optimize ==================="
# The 3-element beam of examples/three_element_beam.template tuned for the
# 28 MHz band (SWR at most 2 over 28 to 29 MHz, the best worst front-to-back
# there), then the tuned beam swept over the band and its pattern cut, in a
# directory of its own.  Status 3 (a goal not met) is not a failure here.
mkdir -p beam
(
  cd beam
  status=0
  "$bin/optimize" --session "$root/examples/three_element_beam.template" \
    --var D=4.6:5.4:5.0 --var R=4.9:5.7:5.3 --var DL=4.3:5.1:4.7 --var SR=1:2.6:1.6 \
    --var SD=1:3:1.6 --goal "swr <= 2 @ 28.0,28.5,29.0" --goal "fb max @ 28.0,28.5,29.0" \
    --front 0,90 --algorithm global --max-evals 400 --out beam_best.session \
    --log beam_evaluations.csv || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "optimize failed on examples/three_element_beam.template" >&2
    exit 1
  fi
  # The start filled in (one evaluation), swept for comparison.
  "$bin/optimize" --session "$root/examples/three_element_beam.template" \
    --var D=4.6:5.4:5.0 --var R=4.9:5.7:5.3 --var DL=4.3:5.1:4.7 --var SR=1:2.6:1.6 \
    --var SD=1:3:1.6 --goal "swr <= 2 @ 28.0,28.5,29.0" --max-evals 1 \
    --out beam_start.session > /dev/null || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "optimize failed to fill examples/three_element_beam.template" >&2
    exit 1
  fi
  "$bin/sweep" --session beam_start.session --band 27.5,29.5,0.05 --pattern 0,5,37,0,5,72 \
    --front 0,90 --csv beam_start_sweep.csv --plot beam_start_sweep.png 2> sweep_start.screen
  "$bin/analyzer" < beam_best.session > analyzer.screen
  "$bin/sweep" --session beam_best.session --band 27.5,29.5,0.05 --pattern 0,5,37,0,5,72 \
    --front 0,90 --csv beam_sweep.csv --plot beam_sweep.png 2> sweep.screen
  "$bin/patview" BEAM3PAT.OUT --cuts beam_cuts.png
)
pictures+=("$out/beam/beam_start_sweep.png" "$out/beam/beam_sweep.png" "$out/beam/beam_cuts.png")

echo
echo "The pictures (in $out, with the result and plot data files they come from):"
printf '  %s\n' "${pictures[@]}"
