#!/usr/bin/env bash
# Byte-for-byte check of everything analyzer writes (reports, printer spool,
# result files) for the reference sessions in tests/golden/sessions/ and the
# example sessions in examples/, against the outputs stored in
# tests/golden/expected/.
#
#   tools/compare_outputs.sh [BUILD_DIR]            compare (exit 1 on any difference)
#   tools/compare_outputs.sh [BUILD_DIR] --update   store the current outputs as the reference
#
# Run it before and after any change that is not meant to move a number: the
# comparison must stay clean. The date and time of the banner and the elapsed
# times of the matrix fill and factorization are the only parts masked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
mode=${2:-compare}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
analyzer="$build/analyzer"
expected="$root/tests/golden/expected"
[ -x "$analyzer" ] || { echo "compare_outputs: no analyzer at $analyzer (build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Clock readings differ from run to run; everything else must not.
mask() {
  sed -E -e 's/[0-9]{2}-[0-9]{2}-[0-9]{4}( +)[0-9]{2}:[0-9]{2}:[0-9]{2}/MM-DD-YYYY\1HH:MM:SS/' \
         -e 's/^(FILL MATRIX  : |FACTOR MATRIX: )[0-9]+:[0-9]{2}/\1M:SS/' "$1"
}

status=0
for session in "$root"/tests/golden/sessions/*.session "$root"/examples/*.session; do
  name=$(basename "$session" .session)
  out="$work/$name"
  mkdir -p "$out/run" "$out/masked"
  if ! (cd "$out/run" && "$analyzer" < "$session" > ../screen.txt 2>&1); then
    echo "FAIL $name: analyzer exited with an error (screen in $out/screen.txt)"
    status=1
    continue
  fi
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
done
[ "$mode" = --update ] && echo "reference outputs stored in tests/golden/expected/"
exit $status
