#!/usr/bin/env bash
# Times whole runs of the real analyzer at the limit of 50 pulses, with the
# report and the result file on disk:
#   - a full-sphere pattern in 1-degree steps (181 x 361 directions), free
#     space and over a finite ground of two media with a radial screen;
#   - a 100 x 100 near-field grid, electric and magnetic.
# Usage: bench/program_runs.sh [build-dir]
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
analyzer="$root/$build/analyzer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One sloping wire of 51 segments with free ends: 50 pulses, fed in the middle.
wire="1\n51\n0,0,1\n3,4,20\n.001\nN\nN\n1\n25,1,0\n0\n"
free_space="D\nRUN\n7\n1\n$wire"
finite_ground="D\nRUN\n7\n-1\n2\n2\n13,.005\n16\n.002\n10\n5,.001\n0\n$wire"
sphere="P\nD\n0,1,181\n0,1,361\nY\nPAT\nQ\n"
grid_e="N\nE\n-5,.1,100\n-5,.1,100\n10,0,1\nN\nY\nNF\nQ\n"
grid_h="N\nH\n-5,.1,100\n-5,.1,100\n10,0,1\nN\nY\nNF\nQ\n"

run() {
  local name=$1 input=$2
  rm -f "$work"/*
  local start end
  start=$(date +%s.%N)
  (cd "$work" && printf "$input" | "$analyzer" > /dev/null)
  end=$(date +%s.%N)
  printf '%-50s %8.2f s   report %6s KB   result %6s KB\n' "$name" "$(echo "$end - $start" | bc)" \
    "$(( $(stat -c %s "$work/RUN.OUT") / 1024 ))" \
    "$(( $(stat -c %s "$work"/PAT.OUT "$work"/NF.OUT 2>/dev/null | head -1) / 1024 ))"
}

run "full sphere, 1 degree, free space" "$free_space$sphere"
run "full sphere, 1 degree, two media and radials" "$finite_ground$sphere"
run "near field E, 100 x 100 points, free space" "$free_space$grid_e"
run "near field H, 100 x 100 points, free space" "$free_space$grid_h"
