#!/usr/bin/env bash
# Whole-process comparison of analyzer with the peer solver nec2c (Debian
# package nec2c) on the same antennas and requests. For every workload here
# (NAME.session for analyzer, NAME.nec for nec2c) it runs one warm-up of each,
# then ROUNDS rounds in which the two programs run in turn (analyzer, nec2c),
# and prints the median wall time of each, their ratio (analyzer / nec2c) and
# the peak resident memory of one more run of each (/usr/bin/time -f %M).
# Reports and result files go to a scratch directory on disk.
#
#   bench/compare/run.sh [BUILD_DIR] [ROUNDS] [WORKLOAD...]
#
# The machine's load moves the times; the medians of alternating runs keep
# the ratio fair when both programs see the same load.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-build}
rounds=${2:-11}
shift $(( $# > 2 ? 2 : $# ))
case "$build" in /*) ;; *) build="$root/$build" ;; esac
analyzer="$build/analyzer"
[ -x "$analyzer" ] || { echo "run.sh: no analyzer at $analyzer (build first)" >&2; exit 2; }
command -v nec2c >/dev/null || { echo "run.sh: nec2c not found (apt-get install nec2c)" >&2; exit 2; }
workloads=("$@")
[ ${#workloads[@]} -gt 0 ] || workloads=(solve pattern_free_space pattern_finite_ground near_e near_h)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_analyzer() { (cd "$work" && "$analyzer" < "$here/$1.session" > /dev/null); }
run_nec() { (cd "$work" && nec2c -i "$here/$1.nec" -o "$work/nec.out"); }

# Wall time of one run in seconds.
timed() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo "scale=6; ($end - $start) / 1000000000" | bc
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

peak_kb() {
  local f="$work/time.txt"
  (cd "$work" && /usr/bin/time -o "$f" -f %M "$@" < "${input:-/dev/null}" > /dev/null)
  tail -n 1 "$f"
}

printf '%-24s %12s %12s %8s %12s %12s\n' workload "analyzer s" "nec2c s" ratio "analyzer KB" "nec2c KB"
for w in "${workloads[@]}"; do
  run_analyzer "$w"; run_nec "$w"  # warm-up
  a_times=() n_times=()
  for ((i = 0; i < rounds; ++i)); do
    a_times+=("$(timed run_analyzer "$w")")
    n_times+=("$(timed run_nec "$w")")
  done
  a=$(printf '%s\n' "${a_times[@]}" | median)
  n=$(printf '%s\n' "${n_times[@]}" | median)
  a_kb=$(input="$here/$w.session" peak_kb "$analyzer")
  n_kb=$(peak_kb nec2c -i "$here/$w.nec" -o "$work/nec.out")
  printf '%-24s %12.4f %12.4f %8.2f %12s %12s\n' "$w" "$a" "$n" "$(echo "scale=4; $a / $n" | bc)" \
    "$a_kb" "$n_kb"
done
