#!/usr/bin/env bash
# Runs every fuzz harness of BUILD_DIR for SECONDS each, starting from the
# seed corpus of fuzz/corpus/<harness>/ (new inputs go to a scratch copy, so
# the tree stays as it is).  Fails when a harness finds a crash, a leak,
# undefined behaviour, a failed property or an execution that takes longer
# than three seconds (a hang); the input is kept in fuzz/artifacts/.
# Usage: fuzz/run_all.sh [BUILD_DIR [SECONDS [HARNESS...]]]
# With FUZZ_WORK set, the growing corpora are kept in that directory (one
# folder per harness) so that later runs go on from them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-fuzz}" && pwd)"
seconds="${2:-30}"
shift $(( $# > 2 ? 2 : $# ))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(keyboard_line gw_card result_file geometry_deck deckconv_dialogue
             postproc_dialogue analyzer_dialogue plot_data sweep_options patview inspect optimize)
fi
# The harnesses' scratch directories: in memory where the machine offers it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
artifacts="$here/artifacts"
mkdir -p "$artifacts"
if [ -n "${FUZZ_WORK:-}" ]; then
  mkdir -p "$FUZZ_WORK"
  work="$(cd "$FUZZ_WORK" && pwd)"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
failed=0
passed=0
for h in "${harnesses[@]}"; do
  mkdir -p "$work/$h"
  for seed in "$here/corpus/$h/"*; do
    [ -e "$work/$h/$(basename "$seed")" ] || cp "$seed" "$work/$h/"
  done
  echo "== $h: ${seconds} s"
  if ! "$build/fuzz/${h}_fuzz" "$work/$h" -dict="$here/vorelix.dict" \
      -max_total_time="$seconds" -timeout=3 -rss_limit_mb=2048 -max_len=4096 \
      -artifact_prefix="$artifacts/${h}-" -print_final_stats=1 >"$work/$h.log" 2>&1; then
    tail -n 60 "$work/$h.log"
    echo "== $h: FOUND A FAULT (input in $artifacts)"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^Done' "$work/$h.log" || true
    grep -E '^stat::' "$work/$h.log" >>"$work/$h.stats" || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
