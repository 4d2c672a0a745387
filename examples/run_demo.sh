#!/usr/bin/env bash
# Runs the example sessions through the analyzer in a scratch directory and
# shows the screen and the report of each.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
analyzer="$root/$build/analyzer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for session in "$root"/examples/*.session; do
  name=$(basename "$session" .session)
  echo "=================== $name ==================="
  (cd "$work" && "$analyzer" < "$session")
  for report in "$work"/*.OUT; do
    [ -e "$report" ] || continue
    echo "------------------- $(basename "$report") -------------------"
    tr -d '\r' < "$report"
  done
  rm -f "$work"/*
done
