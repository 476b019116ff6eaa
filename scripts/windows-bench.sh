#!/usr/bin/env bash
# Measures the Windows window against the Windows terminal mode under Wine: registry_export on a
# faultless export of LINES records (default 30,000, made by the Linux build's generator), RUNS
# times each (default 3), and prints the median wall times and their ratio (target: the window
# within 3 x the terminal). The window run is timed from its start to its end, "Continua" being
# pressed with Enter every tenth of a second (a press made during the run is dropped by the
# window, so the first one that counts comes just after the run, and its first 0.4 s, meant to
# keep a press for the last notice from ending the program, are counted in).
#
#   scripts/windows-bench.sh WINDOWS_BUILD LINUX_BUILD [LINES [RUNS]]
#
# LINUX_BUILD must hold bench/generate_export (configured with -DCONVERTERS_BENCH=ON).
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 2; }
windows_build=$(realpath "$1")
linux_build=$(realpath "$2")
lines=${3:-30000}
runs=${4:-3}
cd "$(dirname "$0")/.."
# shellcheck source=lib/wine.sh
. scripts/lib/wine.sh

program=registry_export
exe="$windows_build/$program/$program.exe"
generator="$linux_build/bench/generate_export"
[ -f "$exe" ] || { echo "windows-bench.sh: $exe is missing" >&2; exit 1; }
[ -x "$generator" ] || { echo "windows-bench.sh: $generator is missing" >&2; exit 1; }

work="$windows_build/wine-bench"
rm -rf "$work"
mkdir -p "$work"
wine_prepare "$windows_build"
trap screen_stop EXIT
screen_start "$work"
wineserver -p  # one server for all the runs, as on a machine where Wine is already up

"$generator" "$program" "$lines" 0 20110309 "$work/export2.tab" >/dev/null
fresh_folder() {  # folder
  rm -rf "$1"
  mkdir -p "$1"
  cp "$work/export2.tab" "$1/"
}
median() {
  sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

terminal_times=()
window_times=()
for run in $(seq 1 "$runs"); do
  fresh_folder "$work/terminal"
  start=$(now)
  run_wine "$exe" --console --yes --dir "$(wine_path "$work/terminal")" >/dev/null 2>&1 </dev/null
  terminal_times+=("$(since "$start")")

  fresh_folder "$work/window"
  cp "$exe" "$work/window/"
  start=$(now)
  (cd "$work/window" && exec "$wine_loader" "$work/window/$program.exe") >/dev/null 2>&1 </dev/null &
  pid=$!
  window=
  presses=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ -z "$window" ]; then
      window=$(xdotool search --onlyvisible --classname "$program.exe" 2>/dev/null | head -1 || true)
    else
      # The window has the keyboard by itself (openbox gives it to the foreground window).
      xdotool key Return 2>/dev/null || true
      presses=$((presses + 1))
    fi
    sleep 0.1
  done
  wait "$pid" || { echo "windows-bench.sh: the window run failed" >&2; exit 1; }
  window_times+=("$(since "$start")")
  echo "   run $run: terminal ${terminal_times[-1]} s, window ${window_times[-1]} s"
done

terminal=$(printf '%s\n' "${terminal_times[@]}" | median)
window=$(printf '%s\n' "${window_times[@]}" | median)
printf '%s, %d records under Wine: terminal %.2f s, window %.2f s, window / terminal %.2f (target 3)\n' \
  "$program" "$lines" "$terminal" "$window" "$(awk -v w="$window" -v t="$terminal" 'BEGIN { print w / t }')"
