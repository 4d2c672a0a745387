#!/usr/bin/env bash
# Byte-for-byte check of everything the programs write, screen included, for
# the reference sessions in tests/golden/sessions/ and the example sessions in
# examples/, against the outputs stored in tests/golden/expected/.
#
#   tools/compare_outputs.sh [BUILD_DIR]            compare (exit 1 on any difference)
#   tools/compare_outputs.sh [BUILD_DIR] --update   store the current outputs as the reference
#
# The sessions of a folder, by their extension:
#   NAME.session   answers to analyzer (reports, printer spool, result files)
#   NAME.postproc  answers to postproc, run beside the files every analyzer
#                  session of the same folder wrote (plot data files)
#   NAME.deckconv  answers to deckconv, run beside the folder's *.NEC decks
#                  (the geometry deck VORELIX.INP)
#   NAME.sweep     first line: the sweep's arguments besides --session; the
#                  lines after it: the analyzer session the sweep reads
#                  (CSV file, plot data)
# Each session's screen (standard output and error) is stored as screen.txt
# beside the files it wrote.
#
# Run it before and after any change that is not meant to move a number: the
# comparison must stay clean. The date and time of the banner and the elapsed
# times of the matrix fill and factorization are the only parts masked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
mode=${2:-compare}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
expected="$root/tests/golden/expected"
for program in analyzer postproc deckconv sweep; do
  [ -x "$build/$program" ] || {
    echo "compare_outputs: no $program at $build/$program (build first)" >&2
    exit 2
  }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Clock readings differ from run to run; everything else must not.
mask() {
  sed -E -e 's/[0-9]{2}-[0-9]{2}-[0-9]{4}( +)[0-9]{2}:[0-9]{2}:[0-9]{2}/MM-DD-YYYY\1HH:MM:SS/' \
         -e 's/^(FILL MATRIX  : |FACTOR MATRIX: )[0-9]+:[0-9]{2}/\1M:SS/' "$1"
}

status=0

# Masks what the session in $out/run wrote (and its screen) into $out/masked,
# then stores or compares it.
finish() {
  local name=$1 out=$2
  mkdir -p "$out/masked"
  mask "$out/screen.txt" > "$out/masked/screen.txt"
  for f in "$out"/run/*; do
    [ -f "$f" ] && mask "$f" > "$out/masked/$(basename "$f")"
  done
  if [ "$mode" = --update ]; then
    rm -rf "${expected:?}/$name"
    mkdir -p "$expected/$name"
    cp "$out"/masked/* "$expected/$name/"
  elif ! diff -r "$expected/$name" "$out/masked" > "$out/diff.txt"; then
    echo "FAIL $name: outputs differ from tests/golden/expected/$name"
    head -n 40 "$out/diff.txt"
    status=1
  else
    echo "ok   $name"
  fi
}

# run_session NAME PROGRAM INPUT [ARGUMENTS...]: PROGRAM reads INPUT in $work/NAME/run,
# which already holds the files it is given.  The given files are taken out
# again afterwards, unless the program rewrote them.
run_session() {
  local name=$1 program=$2 input=$3
  shift 3
  local out="$work/$name"
  mkdir -p "$out/run"
  (cd "$out/run" && find . -maxdepth 1 -type f -exec md5sum {} + > ../given.md5) || true
  if ! (cd "$out/run" && "$build/$program" "$@" < "$input" > ../screen.txt 2>&1); then
    echo "FAIL $name: $program exited with an error (screen in $out/screen.txt)"
    status=1
    return 1
  fi
  while read -r sum file; do
    if [ "$(md5sum < "$out/run/$file" | cut -d' ' -f1)" = "$sum" ]; then rm -f "$out/run/$file"; fi
  done < "$out/given.md5"
  finish "$name" "$out"
}

for folder in "$root"/tests/golden/sessions "$root"/examples; do
  # Every file the folder's analyzer sessions wrote, for its postproc sessions.
  pool="$work/pool-$(basename "$folder")"
  mkdir -p "$pool"
  for session in "$folder"/*.session; do
    [ -e "$session" ] || continue
    name=$(basename "$session" .session)
    run_session "$name" analyzer "$session" || continue
    cp "$work/$name"/run/* "$pool/" 2> /dev/null || true
  done
  for answers in "$folder"/*.postproc; do
    [ -e "$answers" ] || continue
    name=$(basename "$answers" .postproc)
    mkdir -p "$work/$name/run"
    cp "$pool"/* "$work/$name/run/" 2> /dev/null || true
    run_session "$name" postproc "$answers" || true
  done
  for answers in "$folder"/*.deckconv; do
    [ -e "$answers" ] || continue
    name=$(basename "$answers" .deckconv)
    mkdir -p "$work/$name/run"
    for deck in "$folder"/*.NEC; do [ -e "$deck" ] && cp "$deck" "$work/$name/run/"; done
    run_session "$name" deckconv "$answers" || true
  done
  for sweep in "$folder"/*.sweep; do
    [ -e "$sweep" ] || continue
    name=$(basename "$sweep" .sweep)
    mkdir -p "$work/$name/run"
    tail -n +2 "$sweep" > "$work/$name/session.txt"
    read -r -a arguments < "$sweep"
    run_session "$name" sweep /dev/null --session ../session.txt "${arguments[@]}" || true
  done
done
[ "$mode" = --update ] && echo "reference outputs stored in tests/golden/expected/"
exit $status
