#!/usr/bin/env bash
# Builds the program and runs the panel-link benchmarks against kvt-panel-sim: the silent-panel
# handshake, the read and write commands, and ports --probe. Each prints its figures and fails
# when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cmake --build build --target kvt-bench-link kvt-bench-commands kvt-bench-probe kvt-bench-journal \
  -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
build/bench/kvt-bench-link
build/bench/kvt-bench-commands
build/bench/kvt-bench-probe
build/bench/kvt-bench-journal

# The command line from process start to exit: a write against the simulator as a ratio to its
# floor of 30 ticks (3.0 s: its backup's 14 reads, then 14 writes), the same without a backup
# to its 16 ticks (1.6 s), and --version and show, which a script may run many times.
work=$(mktemp -d)
trap 'kill "${sim:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# The commands record themselves in a journal of the benchmark's own, as they would in the user's.
export KVT_JOURNAL="$work/journal.jsonl"
build/kvt-panel-sim --link "$work/panel" >/dev/null 2>&1 &
sim=$!
for _ in $(seq 50); do [[ -e "$work/panel" ]] && break; sleep 0.1; done
printf '"00-00417-MDL","LOBBY 2","ENTRY",12,"STAGE",0,"MASTER",159,"D4",160,"D5",160,"D6",160,"D7",160,"D8",160,"D9",160,"D10",160,159,"feature",1,"ind%%",10,"bl%%",4\r\n' >"$work/lobby.kvc"
# Milliseconds the command takes, the best of five runs.
best_ms() {
  local best=999999 start end
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY build/kvt-config "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    ((end - start < best * 1000000)) && best=$(((end - start) / 1000000))
  done
  echo "$best"
}
write_ms=$(best_ms write --port "$work/panel" "$work/lobby.kvc")
bare_write_ms=$(best_ms write --no-backup --port "$work/panel" "$work/lobby.kvc")
version_ms=$(best_ms --version)
show_ms=$(best_ms show "$work/lobby.kvc")
sheet_ms=$(best_ms sheet "$work/lobby.kvc" -o "$work/lobby-sheet.pdf")
ratio=$(awk -v ms="$write_ms" 'BEGIN { printf "%.3f", ms / 3000 }')
bare_ratio=$(awk -v ms="$bare_write_ms" 'BEGIN { printf "%.3f", ms / 1600 }')
echo "kvt-config write: $write_ms ms, $ratio of the 3.0 s floor (target at most 1.05)"
echo "kvt-config write --no-backup: $bare_write_ms ms, $bare_ratio of the 1.6 s floor" \
  "(target at most 1.03)"
echo "kvt-config --version: $version_ms ms, show: $show_ms ms (target under 50 ms each)"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.05) }' || { echo "write misses its target"; exit 1; }
awk -v r="$bare_ratio" 'BEGIN { exit !(r <= 1.03) }' ||
  { echo "write --no-backup misses its target"; exit 1; }
((version_ms < 50 && show_ms < 50)) || { echo "--version or show misses its target"; exit 1; }
echo "kvt-config sheet: $sheet_ms ms (target under 300 ms)"
((sheet_ms < 300)) || { echo "sheet misses its target"; exit 1; }

# A building's worth of panels: diff of two files, and the handover report of 100 panels.
sed 's/"bl%",4/"bl%",10/' "$work/lobby.kvc" >"$work/lobby-2.kvc"
mkdir "$work/site"
for i in $(seq -w 100); do cp "$work/lobby.kvc" "$work/site/panel-$i.kvc"; done
diff_ms=$(best_ms diff "$work/lobby.kvc" "$work/lobby-2.kvc")
report_ms=$(best_ms report "$work/site" -o "$work/site.pdf")
echo "kvt-config diff: $diff_ms ms (target under 50 ms)"
echo "kvt-config report of 100 panels: $report_ms ms (target under 3000 ms)"
((diff_ms < 50)) || { echo "diff misses its target"; exit 1; }
((report_ms < 3000)) || { echo "report misses its target"; exit 1; }
