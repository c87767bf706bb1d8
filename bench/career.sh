#!/usr/bin/env bash
# Wall time and peak memory of a whole `career` process: 20 players from a new record through
# every city of the shipped tables, once per upgrade policy. Not part of `make bench` (it needs a
# built game and takes seconds).
#   bench/career.sh [GAME_BINARY] [PLAYERS]     default: build/megastompers, 20 players
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$here/build/megastompers}")"
players="${2:-20}"
[ -x "$game" ] || { echo "no game binary at $game (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for policy in cheapest value; do
  /usr/bin/time -o "$work/time" -f "%e %U %M" \
    "$game" career --players "$players" --policy "$policy" --out "$work/$policy" --data-dir "$work/data" >/dev/null 2>&1
  read -r wall user rss < "$work/time"
  runs=$(python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))["careers"][0]; print(int(sum(p["runs"] for p in c["byPlayer"])))' \
    "$work/$policy/summary.json")
  echo "career $policy: $players players, $runs runs: ${wall} s wall, ${user} s user, peak ${rss} KB"
done
