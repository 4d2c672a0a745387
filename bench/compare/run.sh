#!/usr/bin/env bash
# Whole-process comparison of analyzer with the peer solver nec2c (Debian
# package nec2c) on the same antennas and requests. For every workload here
# (NAME.session for analyzer, NAME.nec for nec2c) it runs one warm-up of each,
# then ROUNDS rounds in which the two programs run in turn (analyzer, nec2c),
# and prints the median wall time of each, their ratio (analyzer / nec2c), and
# from one more run of each (/usr/bin/time) the peak resident memory and the
# CPU time (user + system, all threads): the ratio of the CPU times is the
# ratio of the work done, which the load of the machine moves less than the
# wall times.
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

# shellcheck source=timing.sh
. "$here/timing.sh"

# Peak memory in KB and CPU seconds of one run.
peak_and_cpu() {
  local f="$work/time.txt"
  (cd "$work" && /usr/bin/time -o "$f" -f '%M %U %S' "$@" < "${input:-/dev/null}" > /dev/null)
  tail -n 1 "$f" | awk '{ printf "%s %.2f\n", $1, $2 + $3 }'
}

printf '%-24s %12s %12s %8s %12s %12s %8s %8s %9s\n' workload "analyzer s" "nec2c s" ratio \
  "analyzer KB" "nec2c KB" "a cpu s" "n cpu s" "cpu ratio"
for w in "${workloads[@]}"; do
  run_analyzer "$w"; run_nec "$w"  # warm-up
  a_times=() n_times=()
  for ((i = 0; i < rounds; ++i)); do
    a_times+=("$(timed run_analyzer "$w")")
    n_times+=("$(timed run_nec "$w")")
  done
  a=$(printf '%s\n' "${a_times[@]}" | median)
  n=$(printf '%s\n' "${n_times[@]}" | median)
  read -r a_kb a_cpu <<< "$(input="$here/$w.session" peak_and_cpu "$analyzer")"
  read -r n_kb n_cpu <<< "$(peak_and_cpu nec2c -i "$here/$w.nec" -o "$work/nec.out")"
  cpu_ratio=$(awk -v a="$a_cpu" -v n="$n_cpu" 'BEGIN { if (n > 0) printf "%.2f", a / n; else print "-" }')
  printf '%-24s %12.4f %12.4f %8.2f %12s %12s %8s %8s %9s\n' "$w" "$a" "$n" \
    "$(echo "scale=4; $a / $n" | bc)" "$a_kb" "$n_kb" "$a_cpu" "$n_cpu" "$cpu_ratio"
done
