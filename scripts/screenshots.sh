#!/usr/bin/env bash
# Screenshots of each converter's window after a run on its sample export, under a virtual X
# server: builds the programs with the Qt window, runs each one that exists in the build on a
# copy of its export from examples/ (the sample converter on a small export made here), and
# saves out/screenshots/<program>.png once the run has finished.
#
# Usage: scripts/screenshots.sh [BUILD_DIR]     (default: build-screenshots)
#
# Record notices and error boxes are confirmed by the program itself: the test setting
# CONVERTERS_TEST_CONFIRM_BOXES=1 has every box press its own OK as soon as it is open.
# Needs Xvfb (xvfb), xwininfo (x11-utils) and import (imagemagick). When the window manager
# icewm is installed it frames the window, so the caption, the icon and the one close button
# show too (it honours the window's "no minimise, no maximise" hints); without it the picture
# is the window's client area.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-screenshots}"
out="$root/out/screenshots"

"$root/scripts/setup.sh" x11-utils imagemagick

for tool in cmake ninja Xvfb xwininfo import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshots: '$tool' is missing (packages: cmake ninja-build xvfb x11-utils imagemagick)" >&2
    exit 1
  fi
done

# program name, export file, path of the executable in the build
programs=(
  "registry_export export2.tab registry_export/registry_export"
  "exam_results exam_results.tab exam_results/exam_results"
  "section_survey export1.tab section_survey/section_survey"
  "graduate_survey istat.tab graduate_survey/graduate_survey"
  "sample_converter sample.tab tests/frame/sample_converter"
)

cmake -S "$root" -B "$build" -G Ninja -DCONVERTERS_WITH_QT=ON -DCONVERTERS_TESTS=ON >/dev/null
available="$(ninja -C "$build" -t targets all | sed -n 's/^\([a-z_]*\): .*/\1/p')"
targets=()
for entry in "${programs[@]}"; do
  read -r name _ _ <<<"$entry"
  if grep -qx "$name" <<<"$available"; then targets+=("$name"); fi
done
if [ "${#targets[@]}" -eq 0 ]; then
  echo "screenshots: no program in the build" >&2
  exit 1
fi
ninja -C "$build" "${targets[@]}"
mkdir -p "$out"

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=":$number"
    break
  fi
done
if [ -z "$display" ]; then
  echo "screenshots: no free X display number" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  if xwininfo -display "$display" -root >/dev/null 2>&1; then break; fi
  sleep 0.1
done
if command -v icewm >/dev/null; then
  DISPLAY="$display" icewm >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 2
fi

# The processor time the process has used so far, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone; }

# The id of the program's top-level window (its client window, 400 pixels high).
window_id() {
  { xwininfo -display "$display" -root -tree 2>/dev/null || true; } |
    awk -v cls="(\"$1\"" 'index($0, cls) && $0 ~ / [0-9]+x400\+/ {print $1}' | head -n 1
}

# The outermost window around a client window: the frame of the window manager, or the
# client itself when nothing frames it.
outer_window() {
  local id="$1" parent
  while :; do
    parent="$({ xwininfo -display "$display" -id "$id" -children 2>/dev/null || true; } |
      awk '/Parent window id:/ {print $4}')"
    if [ -z "$parent" ] || [ "$parent" = "$root_id" ] || [ "$parent" = 0x0 ]; then break; fi
    id="$parent"
  done
  echo "$id"
}

# A sample export for the sample converter: some pupils, two with a missing value.
sample_export() {
  printf 'ROSSI MARIO\t7\tSEDE1\r\nBIANCHI ANNA\t\tSEDE1\r\nVERDI LUCA\t6\tSEDE1\r\n'
  printf 'NERI \xC8VA\t8\tSEDE1\r\nGALLI PIERO\t\tSEDE1\r\nCOSTA N\xCCCOL\xD2\t9\tSEDE1\r\n'
}

root_id="$(xwininfo -display "$display" -root | awk '/Window id:/ {print $4}')"
status=0
for entry in "${programs[@]}"; do
  read -r name export_file executable <<<"$entry"
  exe="$build/$executable"
  [ -x "$exe" ] || continue
  dir="$work/$name"
  mkdir -p "$dir"
  if [ "$name" = sample_converter ]; then
    sample_export >"$dir/$export_file"
  elif [ -f "$root/examples/$export_file" ]; then
    cp "$root/examples/$export_file" "$dir/"
  else
    echo "$name: no examples/$export_file, skipped"
    continue
  fi

  DISPLAY="$display" CONVERTERS_TEST_CONFIRM_BOXES=1 "$exe" --dir "$dir" \
    >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!

  # The run has finished when the window is up and the program has stopped working: the run
  # keeps the processor busy, an idle window waiting for "Continua" does not.
  id=""
  still=0
  last=""
  for _ in $(seq 1 600); do
    sleep 0.25
    now="$(ticks "$pid")"
    if [ "$now" = gone ]; then break; fi
    [ -n "$id" ] || id="$(window_id "$name")"
    if [ -n "$id" ] && [ "$now" = "$last" ]; then
      still=$((still + 1))
      if [ "$still" -ge 6 ]; then break; fi
    else
      still=0
    fi
    last="$now"
  done

  if [ "$(ticks "$pid")" = gone ] || [ -z "$id" ]; then
    wait "$pid" && code=0 || code=$?
    echo "$name: the program ended (status $code) before its window could be taken" >&2
    sed 's/^/  /' "$work/$name.err" >&2
    status=1
    continue
  fi
  import -display "$display" -window "$(outer_window "$id")" "$out/$name.png"
  echo "$name: $out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
exit "$status"
