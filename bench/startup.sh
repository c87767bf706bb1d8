#!/usr/bin/env bash
# Start-up time and session memory of the game as whole processes, repeated; prints the median
# and the spread of each figure. Not part of `make bench` (it needs a built game, and Xvfb for
# the window figures).
#   bench/startup.sh [GAME_BINARY] [RUNS]     default: build/megastompers, 5 runs
# Start-up: from process start to the loading screen shown, to the end of the loading sequence,
# to the login answered with the main screen built (a scripted tap on START at frame 31, just
# after the loading bar's 30 frames of 1/30 s under --fast), and to the end of the main screen's
# show action. Headless, then in a real window under Xvfb when xvfb-run is there.
# Memory: peak resident set of `sim --runs 10` (ten whole runs through the battle manager and the
# local server, headless, no windows) and of the game headless playing twelve runs through its
# screens by scripted taps, and in a window under Xvfb a new player's four runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$here/build/megastompers}")"
runs="${2:-5}"
[ -x "$game" ] || { echo "no game binary at $game (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Times a start-up in milliseconds from the stamped stderr lines: "shown end exit".
cat > "$work/startup.py" <<'PY'
import os, subprocess, sys, time
game, data, mode = sys.argv[1], sys.argv[2], sys.argv[3]
args = [game, "--frames", "90", "--fast", "--tap", "31:0.5,0.79", "--data-dir", data] + (["--headless"] if mode == "headless" else [])
keys = ["load -------------- 1]", "load -------------- end]", "用户登录成功", "金币坐标="]
marks = dict.fromkeys(keys)
t0 = time.monotonic()
p = subprocess.Popen(args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, cwd=data)
for raw in p.stderr:
    now = time.monotonic()
    line = raw.decode("utf-8", "replace")
    for key in marks:
        if marks[key] is None and key in line:
            marks[key] = now
p.wait()
ms = lambda t: "nan" if t is None else "%.1f" % ((t - t0) * 1000)
print(*(ms(marks[k]) for k in keys))
PY

stats() {  # label, then values on stdin, one per line
    sort -g | awk -v label="$1" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%-44s median %8.1f   min %8.1f   max %8.1f   (%d runs)\n", label, m, v[1], v[NR], NR }'
}

startup() {  # mode, prefix command
    local mode="$1"; shift
    : > "$work/$mode.txt"
    for i in $(seq 0 "$runs"); do  # run 0 warms the caches and is not counted
        mkdir -p "$work/data-$mode-$i"
        line="$("$@" python3 "$work/startup.py" "$game" "$work/data-$mode-$i" "$mode")"
        [ "$i" -gt 0 ] && echo "$line" >> "$work/$mode.txt"
    done
    awk '{ print $1 }' "$work/$mode.txt" | stats "start-up $mode: loading screen shown (ms)"
    awk '{ print $2 }' "$work/$mode.txt" | stats "start-up $mode: loading sequence end (ms)"
    awk '{ print $3 }' "$work/$mode.txt" | stats "start-up $mode: START tapped, main screen built (ms)"
    awk '{ print $4 }' "$work/$mode.txt" | stats "start-up $mode: main screen's show action over (ms)"
}

# Taps that play N runs through the screens, one each 1,600 frames: START, then per run a tap on
# the background, steering taps left and right, COLLECT on the reward, and the new-city pop-up's
# button (a tap on the background when it is not there, which the next run's start covers).
session_taps() {
    local taps="--tap 45:0.5,0.79" c k
    for r in $(seq 0 $(($1 - 1))); do
        c=$((200 + r * 1600))
        taps="$taps --tap $c:0.5,0.45"
        for k in 1 2 3 4 5 6 7 8 9; do taps="$taps --tap $((c + k * 110)):$([ $((k % 2)) = 0 ] && echo 0.2 || echo 0.8),0.5"; done
        taps="$taps --tap $((c + 1450)):0.5,0.79 --tap $((c + 1530)):0.5,0.70"
    done
    echo "$taps"
}

wrap=()  # what peak() runs its timed command inside (xvfb-run for the window)
peak() {  # label, command...
    local label="$1"; shift
    : > "$work/peak.txt"
    for i in $(seq 1 "$runs"); do
        mkdir -p "$work/peak-$i"
        (cd "$work/peak-$i" && "${wrap[@]}" /usr/bin/time -v -o "$work/time.txt" "$@" > /dev/null 2>&1) || true
        awk -F: '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' "$work/time.txt" >> "$work/peak.txt"
    done
    stats "$label (MB)" < "$work/peak.txt"
}

startup headless
if [ -n "${DISPLAY:-}" ]; then startup window
elif command -v xvfb-run > /dev/null; then startup window xvfb-run -a -s "-screen 0 720x1280x24"
else echo "start-up window: skipped (no display, no xvfb-run)"; fi
peak "peak memory: sim --city 2001 --runs 10" "$game" sim --city 2001 --seed 7 --runs 10 --policy gold
peak "peak memory: headless, 12+ runs via the screens" "$game" --headless --frames 19400 --fast $(session_taps 12) --data-dir "$work/peak-data"
if command -v xvfb-run > /dev/null; then
    wrap=(xvfb-run -a -s "-screen 0 720x1280x24")
    peak "peak memory: window, new player, 4 runs via the screens" "$game" --frames 6600 --fast $(session_taps 4) \
        --data-dir data
    wrap=()
fi
