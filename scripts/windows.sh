#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64 (build-windows/) and checks them under Wine against
# the Linux build of the same sources:
#   1. the file-system check (win32_file_system_check.exe);
#   2. each program in the terminal mode, on its sample export from examples/, on larger exports
#      made by the benchmark generator when it can be built, and in a folder without export:
#      exit status, message area (standard output), notices and boxes (standard error), the
#      names of the documents (the run's date and time set aside) and their bytes must be those
#      of the Linux program;
#   3. each program in its window under Xvfb, started without arguments beside a copy of its
#      sample export as an office would: caption and client size, every notice confirmed with
#      Enter, "Continua" clicked, then the same exit status and documents as in the terminal;
#      the same with 20,000 records, within two minutes; and one program without its export,
#      which shows only its error box. Screenshots go to build-windows/wine-check/ when
#      ImageMagick's import is there.
# Exits non-zero on any difference.
#
#   scripts/windows.sh                    installs what it needs (apt-get), then builds and checks
#   scripts/windows.sh --no-install       for a machine that has the packages already
#   scripts/windows.sh --linux-build DIR  compares with the Linux programs built in DIR
#                                         (default build-windows-linux, configured if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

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

# libbenchmark-dev lets the Linux build make the generator of larger exports.
packages=(cmake ninja-build g++ g++-mingw-w64-x86-64 wine wine64 xvfb xauth xdotool xclip
          x11-utils perl libbenchmark-dev)
if [ "$install" -eq 1 ]; then
  missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installo: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 \
      install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

declare -A exports=([registry_export]=export2.tab [exam_results]=exam_results.tab
                    [section_survey]=export1.tab [graduate_survey]=istat.tab)
declare -A captions=(
  [registry_export]="Creazione documento da inviare per anagrafe regionale obbligo"
  [exam_results]="Creazione documento da inviare per rilevazione esiti Esami di Stato - v. 120710"
  [section_survey]="Creazione documento da inviare per rilevazione anagrafe alunni - v. 050710"
  [graduate_survey]="Creazione documento da inviare per rilevazione diplomati ISTAT - v. 260309")
declare -A client_widths=([registry_export]=463 [exam_results]=534 [section_survey]=534
                          [graduate_survey]=534)
declare -A button_lefts=([registry_export]=368 [exam_results]=440 [section_survey]=440
                         [graduate_survey]=440)

programs=()
for program in registry_export exam_results section_survey graduate_survey; do
  if [ -f "$program/CMakeLists.txt" ] && [ -f "examples/${exports[$program]}" ]; then
    programs+=("$program")
  else
    echo "== $program: non ancora disponibile, lasciato fuori"
  fi
done

# --- Builds ------------------------------------------------------------------------------------
echo "== Compilazione per Windows (build-windows)"
windows_options=(-DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF -DCMAKE_BUILD_TYPE=Release)
[ -f build-windows/CMakeCache.txt ] ||
  windows_options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
cmake -S . -B build-windows -G Ninja "${windows_options[@]}" >/dev/null
cmake --build build-windows --target "${programs[@]}" win32_file_system_check

echo "== Compilazione per Linux ($linux_build)"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  linux_options=(-DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF)
  # The benchmark generator makes the larger exports; it needs Google Benchmark's headers.
  dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" &&
    linux_options+=(-DCONVERTERS_BENCH=ON)
  cmake -S . -B "$linux_build" -G Ninja "${linux_options[@]}" >/dev/null
fi
linux_targets=("${programs[@]}")
generator=
if grep -q '^CONVERTERS_BENCH:BOOL=ON' "$linux_build/CMakeCache.txt"; then
  linux_targets+=(generate_export)
  generator="$root/$linux_build/bench/generate_export"
fi
cmake --build "$linux_build" --target "${linux_targets[@]}"

# --- Wine --------------------------------------------------------------------------------------
export WINEPREFIX="$root/build-windows/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or a web engine
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Preparazione di Wine ($WINEPREFIX)"
  wineboot -i >/dev/null 2>&1
fi
xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

work="$root/build-windows/wine-check"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "   DIFFERENZA: $*"
  failures=$((failures + 1))
}

# Sets aside what differs between two runs of the same program by right: the folder the run
# worked in (each side writes its own full names) and the date and time in the names.
normalise() {  # file folder separator
  FOLDER=$2 SEPARATOR=$3 perl -0777 -pe '
    s/\Q$ENV{FOLDER}$ENV{SEPARATOR}\E/<CARTELLA>\\/g;
    s/\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d/<DATA-ORA>/g' "$1"
}
document_names() {  # folder
  (cd "$1" && ls -1A) | perl -pe 's/\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d/<DATA-ORA>/g' | LC_ALL=C sort
}
# The file of a folder whose name, date and time set aside, is the given one.
document_named() {  # folder normalised-name
  local file
  for file in "$1"/* "$1"/.[!.]*; do
    [ -e "$file" ] || continue
    if [ "$(basename "$file" | perl -pe 's/\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d/<DATA-ORA>/g')" = "$2" ]
    then
      echo "$file"
      return
    fi
  done
}
# Same documents, by normalised name and by content.
compare_documents() {  # linux-folder windows-folder what
  local names_linux names_windows name
  names_linux=$(document_names "$1")
  names_windows=$(document_names "$2")
  if [ "$names_linux" != "$names_windows" ]; then
    fail "$3: documenti diversi"$'\n'"      Linux:   $(echo $names_linux)"$'\n'"      Windows: $(echo $names_windows)"
    return
  fi
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    cmp -s "$(document_named "$1" "$name")" "$(document_named "$2" "$name")" ||
      fail "$3: il contenuto di $name differisce"
  done <<<"$names_linux"
}

# One terminal run on each side, on the same export (none when the export is empty).
terminal_case() {  # program case-name export-file-or-empty
  local program=$1 name=$2 source=$3
  local linux_dir="$work/terminal/$name/linux" windows_dir="$work/terminal/$name/windows"
  mkdir -p "$linux_dir" "$windows_dir"
  if [ -n "$source" ]; then
    cp "$source" "$linux_dir/${exports[$program]}"
    cp "$source" "$windows_dir/${exports[$program]}"
  fi
  local windows_folder linux_status=0 windows_status=0
  windows_folder=$(winepath -w "$windows_dir")
  "$linux_build/$program/$program" --console --yes --dir "$linux_dir" \
    >"$work/terminal/$name/linux.out" 2>"$work/terminal/$name/linux.err" </dev/null ||
    linux_status=$?
  wine "build-windows/$program/$program.exe" --console --yes --dir "$windows_folder" \
    >"$work/terminal/$name/windows.out" 2>"$work/terminal/$name/windows.err" </dev/null ||
    windows_status=$?
  echo "$linux_status" >"$work/terminal/$name/status"
  [ "$linux_status" = "$windows_status" ] ||
    fail "$name: uscita Linux $linux_status, Windows $windows_status"
  local stream
  for stream in out err; do
    if ! cmp -s <(normalise "$work/terminal/$name/linux.$stream" "$linux_dir" /) \
                <(normalise "$work/terminal/$name/windows.$stream" "$windows_folder" '\'); then
      fail "$name: standard $stream diverso"
      diff <(normalise "$work/terminal/$name/linux.$stream" "$linux_dir" / | cat -A) \
           <(normalise "$work/terminal/$name/windows.$stream" "$windows_folder" '\' | cat -A) |
        head -8 | sed 's/^/      /'
    fi
  done
  compare_documents "$linux_dir" "$windows_dir" "$name"
  echo "   $name: uscita $windows_status, $(wc -l <"$work/terminal/$name/windows.out") righe" \
       "nell'area messaggi, $(grep -c '^ATTENZIONE!' "$work/terminal/$name/windows.err" || true)" \
       "avvisi"
}

echo "== Controllo del file system di Windows"
wine build-windows/frame/win32/win32_file_system_check.exe | sed 's/^/   /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "win32_file_system_check"

echo "== Modo terminale: Windows (Wine) contro Linux"
for program in "${programs[@]}"; do
  terminal_case "$program" "$program-esempio" "examples/${exports[$program]}"
  terminal_case "$program" "$program-senza-file" ""
  if [ -n "$generator" ]; then
    "$generator" "$program" 1500 10% 20110309 "$work/$program-generato.tab"
    terminal_case "$program" "$program-generato" "$work/$program-generato.tab"
  fi
done

# --- The windows under Xvfb ---------------------------------------------------------------------
echo "== Finestre sotto Xvfb"
# Wine's session of the terminal runs has no display: it must be over before a window is asked.
wineserver -w
exec 3>"$work/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$work/xvfb-display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/xvfb-display")"

visible_window() {  # exact title
  local pattern
  pattern=$(printf '%s' "$1" | sed 's/[][\.*^$(){}?+|]/\\&/g')
  xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null | head -1 || true
}
wait_for() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
window_gone() {  # window
  ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
}
# Presses Enter on a box, as the operator confirms it. Without a window manager the keyboard
# goes to the window under the pointer, so the pointer is put on the box first.
confirm_box() {  # window
  local attempt
  for attempt in 1 2 3; do
    sleep 0.3
    xdotool mousemove --window "$1" 20 20 2>/dev/null || true
    xdotool key Return
    wait_for 10 window_gone "$1" && return 0
  done
  return 1
}

# The reference is the terminal case of the same export; seconds bound the whole run.
window_case() {  # program terminal-case export-file seconds
  local program=$1 name="$2-finestra" source=$3 seconds=$4
  local dir="$work/window/$2" reference="$work/terminal/$2"
  local started=$SECONDS
  mkdir -p "$dir"
  cp "$source" "$dir/${exports[$program]}"
  cp "build-windows/$program/$program.exe" "$dir/"
  local status=0 pid window
  (cd "$dir" && exec wine "$dir/$program.exe") >/dev/null 2>"$work/$name.err" </dev/null &
  pid=$!
  if ! wait_for 120 eval 'window=$(visible_window "${captions[$program]}"); [ -n "$window" ]'
  then
    fail "$name: la finestra non compare con il titolo '${captions[$program]}'"
    kill "$pid" 2>/dev/null || true
    return
  fi
  local WIDTH HEIGHT X Y SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = "${client_widths[$program]}" ] && [ "$HEIGHT" = 400 ] ||
    fail "$name: area interna ${WIDTH}x$HEIGHT invece di ${client_widths[$program]}x400"

  local notices=0 clipboard_checked=0 box button_x button_y deadline=$((started + seconds))
  local expected_names
  expected_names=$(document_names "$reference/linux")
  button_x=$((${button_lefts[$program]} + 44))  # the middle of "Continua", 89 x 25 at top 368
  button_y=$((368 + 12))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "$name: la finestra non termina entro $seconds secondi"
      kill "$pid" 2>/dev/null || true
      break
    fi
    box=$(visible_window "ATTENZIONE!")
    if [ -n "$box" ]; then
      confirm_box "$box" || { fail "$name: avviso non confermato"; break; }
      notices=$((notices + 1))
      continue
    fi
    box=$(visible_window "$program")
    if [ -n "$box" ]; then
      fail "$name: riquadro d'errore"
      confirm_box "$box" || break
      continue
    fi
    if [ "$program" = registry_export ] && [ "$clipboard_checked" -eq 0 ] &&
       compgen -G "$dir/ARSIS_*.TXT" >/dev/null; then
      # The record entries go to the clipboard just before the copy: the message area as it
      # stands then (the terminal's, without the completion text), line ends as X gives them.
      sleep 1
      if ! cmp -s <(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') \
                  <(perl -0777 -pe "s/Generazione documento '.*\z//s; tr/\r//d" \
                      "$reference/windows.out"); then
        fail "$name: gli appunti non contengono l'elenco degli alunni"
      fi
      clipboard_checked=1
    fi
    # Once the run's documents are all there it is finishing: the window is taken as it stands
    # and "Continua" pressed (a press that comes too early finds the button disabled).
    if [ "$(document_names "$dir" | grep -vx "$program.exe")" != "$expected_names" ]; then
      sleep 0.2
      continue
    fi
    sleep 0.5
    if command -v import >/dev/null; then
      import -window root "$work/$2.png" 2>/dev/null || true
    fi
    xdotool mousemove --window "$window" "$button_x" "$button_y" click 1 2>/dev/null || true
    wait_for 5 eval '! kill -0 "$pid" 2>/dev/null' || true
  done
  wait "$pid" || status=$?
  local expected
  expected=$(grep -c '^ATTENZIONE!' "$reference/windows.err" || true)
  [ "$notices" = "$expected" ] || fail "$name: $notices avvisi confermati invece di $expected"
  local expected_status=0
  [ -f "$reference/status" ] && expected_status=$(cat "$reference/status")
  [ "$status" = "$expected_status" ] ||
    fail "$name: uscita $status invece di $expected_status"
  rm -f "$dir/$program.exe"
  compare_documents "$reference/linux" "$dir" "$name"
  echo "   $name: ${WIDTH}x$HEIGHT, $notices avvisi confermati, uscita $status," \
       "$((SECONDS - started)) s" \
       "$([ -f "$work/$2.png" ] && echo "(schermata in ${work#"$root"/}/$2.png)")"
}

# Without its export a program shows only the error box, titled with its name, and ends after
# OK: no window, no file.
missing_export_case() {  # program
  local program=$1 name="$1-senza-file-finestra"
  local dir="$work/window/$name" status=0 pid box=
  mkdir -p "$dir"
  cp "build-windows/$program/$program.exe" "$dir/"
  (cd "$dir" && exec wine "$dir/$program.exe") >/dev/null 2>&1 </dev/null &
  pid=$!
  if wait_for 60 eval 'box=$(visible_window "$program"); [ -n "$box" ]'; then
    [ -z "$(visible_window "${captions[$program]}")" ] ||
      fail "$name: la finestra compare senza file da elaborare"
    confirm_box "$box" || fail "$name: riquadro d'errore non confermato"
    wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' || fail "$name: il programma non termina"
  else
    fail "$name: nessun riquadro d'errore"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" || status=$?
  [ "$status" = 1 ] || fail "$name: uscita $status invece di 1"
  [ "$(ls -A "$dir")" = "$program.exe" ] || fail "$name: file scritti: $(ls -A "$dir")"
  echo "   $name: riquadro d'errore confermato, uscita $status"
}

for program in "${programs[@]}"; do
  window_case "$program" "$program-esempio" "examples/${exports[$program]}" 300
done
[ ${#programs[@]} -eq 0 ] || missing_export_case "${programs[0]}"
# Tens of thousands of entries: the message area must not slow the run down as it grows.
if [ -n "$generator" ] &&
   [[ " ${programs[*]} " == *" registry_export "* ]]; then
  "$generator" registry_export 20000 0 20110309 "$work/registry_export-grande.tab"
  terminal_case registry_export registry_export-grande "$work/registry_export-grande.tab"
  window_case registry_export registry_export-grande "$work/registry_export-grande.tab" 120
fi

if [ "$failures" -gt 0 ]; then
  echo "== Windows: $failures differenze"
  exit 1
fi
echo "== Windows: tutto uguale a Linux"
