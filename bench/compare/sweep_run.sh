#!/usr/bin/env bash
# sweep against the peer solver nec2c on one request: 1000 frequencies (250
# to 349.9 MHz in 0.1 MHz steps) of the 49-pulse dipole (solve.session;
# nec2c: 49 segments fed in segment 25), with the far field over the whole
# sphere in 5-degree steps (37 zenith x 73 azimuth angles) at every
# frequency: sweep --band 250,349.9,0.1 --pattern 0,5,37,0,5,73 against
# nec2c's FR 0 1000 0 0 250 0.1 with RP 0 37 73 1000 0 0 5 5
# (sweep_pattern.nec).  One warm-up of each, then ROUNDS rounds in which the
# two run in turn; prints the median wall times, their ratio (nec2c /
# sweep: how many times faster sweep is), and the CPU time (user + system,
# all threads) of one more run of each.  Outputs go to a scratch directory
# on disk (sweep: the CSV table; nec2c: its output file).
#
#   bench/compare/sweep_run.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-build}
rounds=${2:-5}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
sweep="$build/sweep"
[ -x "$sweep" ] || { echo "sweep_run.sh: no sweep at $sweep (build first)" >&2; exit 2; }
command -v nec2c >/dev/null || { echo "sweep_run.sh: nec2c not found (apt-get install nec2c)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/solve.session" "$work/dipole.session"

sweep_command=("$sweep" --session dipole.session --band 250,349.9,0.1 --pattern 0,5,37,0,5,73
  --csv band.csv)
nec_command=(nec2c -i "$here/sweep_pattern.nec" -o "$work/nec.out")
run_sweep() { (cd "$work" && "${sweep_command[@]}" 2> /dev/null); }
run_nec() { (cd "$work" && "${nec_command[@]}"); }

# shellcheck source=timing.sh
. "$here/timing.sh"
cpu() {
  local f="$work/time.txt"
  (cd "$work" && /usr/bin/time -o "$f" -f '%U %S' "$@" > /dev/null 2> /dev/null)
  tail -n 1 "$f" | awk '{ printf "%.2f\n", $1 + $2 }'
}

run_sweep; run_nec  # warm-up
s_times=() n_times=()
for ((i = 0; i < rounds; ++i)); do
  s_times+=("$(timed run_sweep)")
  n_times+=("$(timed run_nec)")
done
s=$(printf '%s\n' "${s_times[@]}" | median)
n=$(printf '%s\n' "${n_times[@]}" | median)
s_cpu=$(cpu "${sweep_command[@]}")
n_cpu=$(cpu "${nec_command[@]}")
printf '%-8s %10s %10s\n' "" "wall s" "cpu s"
printf '%-8s %10.2f %10s\n' sweep "$s" "$s_cpu"
printf '%-8s %10.2f %10s\n' nec2c "$n" "$n_cpu"
printf 'nec2c / sweep: wall %.2f, cpu %.2f; nec2c output %s MB\n' "$(echo "scale=4; $n / $s" | bc)" \
  "$(echo "scale=4; $n_cpu / $s_cpu" | bc)" "$(( $(stat -c %s "$work/nec.out") / 1000000 ))"
