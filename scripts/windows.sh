#!/usr/bin/env bash
# Builds the Windows programs (x86_64) with mingw-w64 into build-windows/ and checks them under
# Wine against the Linux build of the same sources with scripts/windows-check.py (see there what
# it checks). Exits non-zero on any difference.
#
#   scripts/windows.sh                    installs what it needs (apt-get), then builds and checks
#   scripts/windows.sh --no-install       for a machine that has the packages already
#   scripts/windows.sh --linux-build DIR  compares with the Linux programs built in DIR
#                                         (default build-windows-linux, configured if needed)
set -euo pipefail
cd "$(dirname "$0")/.."

install=1
linux_build=build-windows-linux
while [ $# -gt 0 ]; do
  case "$1" in
    --no-install) install=0 ;;
    --linux-build)
      [ $# -ge 2 ] || { echo "windows.sh: --linux-build needs a folder" >&2; exit 2; }
      linux_build=$2
      shift
      ;;
    -h | --help)
      awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
      exit 0
      ;;
    *)
      echo "windows.sh: unknown option $1" >&2
      exit 2
      ;;
  esac
  shift
done

# --- Set-up ------------------------------------------------------------------------------------
# The build machine's packages, and for the Windows side: the cross compiler, Wine, and the X
# tools the window checks drive (a screen, a window manager, keys and clicks, the clipboard,
# screenshots). libbenchmark-dev lets the Linux build make the generator of larger exports.
if [ "$install" -eq 1 ]; then
  scripts/setup.sh g++-mingw-w64-x86-64 googletest wine wine64 xvfb xauth openbox xdotool xclip x11-utils \
    imagemagick perl python3 libbenchmark-dev
fi

# --- Builds ------------------------------------------------------------------------------------
programs=(registry_export exam_results section_survey graduate_survey)
echo "== Compilazione per Windows (build-windows)"
windows_options=(-DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF -DCMAKE_BUILD_TYPE=Release)
[ -f build-windows/CMakeCache.txt ] ||
  windows_options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
cmake -S . -B build-windows -G Ninja "${windows_options[@]}" >/dev/null
cmake --build build-windows --target "${programs[@]}" win32_file_system_check \
  win32_window_state_check

echo "== Compilazione per Linux ($linux_build)"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  # The benchmark generator makes the larger exports; it needs Google Benchmark's headers.
  cmake -S . -B "$linux_build" -G Ninja -DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF \
    -DCONVERTERS_BENCH=ON >/dev/null
fi
linux_targets=("${programs[@]}")
grep -q '^CONVERTERS_BENCH:BOOL=ON' "$linux_build/CMakeCache.txt" && linux_targets+=(generate_export)
cmake --build "$linux_build" --target "${linux_targets[@]}"

# --- Checks ------------------------------------------------------------------------------------
scripts/windows-check.py build-windows "$linux_build"
