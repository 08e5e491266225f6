#!/usr/bin/env bash
# Plays the whole game with the bot from a fresh data dir: the eleven chapters (99 stages) and the
# first stage after them, then checks the report — every stage won, each fight between 60 and 240
# simulated seconds, and after the last chapter the stored indices at 11 (which reads as map 5)
# with the game going on there.
#   tools/bot-chapters.sh [path/to/korvane]   (default build/dev/app/korvane)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bin=${1:-build/dev/app/korvane}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --bot --stages 100 --max-seconds 12000 --data-dir "$dir" --report "$dir/report.json" >/dev/null

# The report writes one field a line; a stage is the block from "map" to "money_after".
awk -v out="$dir/stages.txt" '
  /"stages": \[/ { on = 1; next }
  on && /^  \]/ { on = 0 }
  on && /"map":/ { gsub(/[^0-9]/, "", $2); map = $2 }
  on && /"stage":/ { gsub(/[^0-9]/, "", $2); stage = $2 }
  on && /"mode":/ { gsub(/[",]/, "", $2); mode = $2 }
  on && /"result":/ { gsub(/[",]/, "", $2); result = $2 }
  on && /"sim_seconds":/ { gsub(/,/, "", $2); print map, stage, mode, result, $2 > out }
' "$dir/report.json"
touch "$dir/stages.txt"
played=$(wc -l < "$dir/stages.txt")
fail=0
awk 'NR <= 99 && $4 != "GameSuccess" { print "stage " NR " (map " $1 ", stage " $2 ", " $3 "): " $4; bad = 1 }
     NR <= 99 && $3 == "Adventure" && ($5 < 60 || $5 > 240) { print "stage " NR " (map " $1 ", stage " $2 "): a fight of " $5 " s"; bad = 1 }
     END { exit bad }' "$dir/stages.txt" || fail=1
if [[ $played -lt 100 ]]; then
  echo "only $played of 100 stages were played"
  fail=1
else
  next=$(sed -n 100p "$dir/stages.txt")
  [[ "$next" == "5 0 "* || "$next" == "11 0 "* ]] || { echo "after the eleventh chapter the game went on at '$next', not map 5 (stored 11) stage 0"; fail=1; }
fi
wins=$(awk 'NR <= 99 && $4 == "GameSuccess"' "$dir/stages.txt" | wc -l)
fights=$(awk 'NR <= 99 && $3 == "Adventure" { n++; if (n == 1 || $5 < lo) lo = $5; if ($5 > hi) hi = $5; if ($5 < 60) short++ }
             END { printf "%d fights of %s-%s s, %d under 60 s", n, lo, hi, short }' "$dir/stages.txt")
echo "$wins of 99 stages won; $played played; $fights"
exit $fail
