#!/usr/bin/env bash
# Checks a Windows build of the converters under Wine against the Linux programs of the same
# sources, and exits non-zero on any difference:
#   1. the file-system checks (win32_file_system_check.exe, GoogleTest cases);
#   2. each program in the terminal mode through its console twin <program>.com (and once
#      through the .exe), on its sample export from examples/, on a larger export made by the
#      Linux build's generator when it is there, in a folder without export and in a folder
#      whose name has letters beyond Windows-1252: exit status, message area (standard output),
#      notices and boxes (standard error), the names of the documents (the run's date and time
#      set aside) and their bytes must be those of the Linux program; and the twin started from
#      a batch file of cmd, whose %ERRORLEVEL% must be the program's exit status;
#   3. unless --terminal-only, each program in its window under Xvfb with openbox, started
#      without arguments beside a copy of its sample export as an office would: caption and
#      client size as the program describes them (--describe-window of the Linux program), the
#      window centred on the screen with its frame, every notice confirmed with Enter alone and
#      the last one pressed twice, five runs per program; keys, clicks and the close box used
#      during a run of 60,000 records, after which the program must still be open; then
#      "Continua" pressed with Enter (and once with keypad Enter, Space or a click) must end it
#      with the exit status and documents of the terminal; and one program without its export,
#      which shows only its error box. Screenshots go to WINDOWS_BUILD/wine-check/.
#
#   scripts/windows-check.sh WINDOWS_BUILD LINUX_BUILD [--terminal-only] [--windows-advisory]
#
# No key is typed with a click first: a notice or the window must have the keyboard by itself
# (a key that does not arrive fails the case, naming the window that had the keyboard), and
# the state of a window ("Continua" enabled, its place, the window's place) is read as Windows
# has it with win32_window_state_check.exe.
# --windows-advisory (by hand, e.g. under another window manager): differences in the windows
# are listed, with their screenshots, but do not fail the check; the file system and the
# terminal still must match.
#
# WINDOWS_BUILD holds <program>/<program>.exe and .com, win32_file_system_check.exe and
# win32_window_state_check.exe (x86_64 or i686; the 32-bit programs need Debian's wine32);
# LINUX_BUILD holds <program>/<program> and, when configured with -DCONVERTERS_BENCH=ON,
# bench/generate_export. Wine's prefix is WINDOWS_BUILD/wine-prefix. Needs wine, Xvfb, openbox,
# xdotool, xclip, x11-utils, ImageMagick and perl (scripts/windows.sh installs them).
set -euo pipefail
usage() { sed -n '2,33s/^# \{0,1\}//p' "$0"; }
terminal_only=0
windows_advisory=0
positional=()
for argument in "$@"; do
  case "$argument" in
    --terminal-only) terminal_only=1 ;;
    --windows-advisory) windows_advisory=1 ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "windows-check.sh: unknown option $argument" >&2; exit 2 ;;
    *) positional+=("$argument") ;;
  esac
done
[ ${#positional[@]} -eq 2 ] || { usage >&2; exit 2; }
windows_build=$(realpath "${positional[0]}")
linux_build=$(realpath "${positional[1]}")
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib/wine.sh
. scripts/lib/wine.sh

programs=(registry_export exam_results section_survey graduate_survey)
for program in "${programs[@]}"; do
  for file in "$windows_build/$program/$program.exe" "$windows_build/$program/$program.com" \
              "$linux_build/$program/$program"; do
    [ -f "$file" ] || { echo "windows-check.sh: $file is missing" >&2; exit 1; }
  done
done
file_system_check=$(find "$windows_build" -name win32_file_system_check.exe -print -quit)
[ -n "$file_system_check" ] ||
  { echo "windows-check.sh: no win32_file_system_check.exe in $windows_build" >&2; exit 1; }
window_state_tool=$(find "$windows_build" -name win32_window_state_check.exe -print -quit)
[ -n "$window_state_tool" ] || [ "$terminal_only" -eq 1 ] ||
  { echo "windows-check.sh: no win32_window_state_check.exe in $windows_build" >&2; exit 1; }
generator=
[ -x "$linux_build/bench/generate_export" ] && generator="$linux_build/bench/generate_export"

# The window as each program describes it, and the name of its export.
declare -A captions client_widths client_heights button_lefts button_tops exports
for program in "${programs[@]}"; do
  while IFS='=' read -r key value; do
    case "$key" in
      caption) captions[$program]=$value ;;
      client_width) client_widths[$program]=$value ;;
      client_height) client_heights[$program]=$value ;;
      button_left) button_lefts[$program]=$value ;;
      button_top) button_tops[$program]=$value ;;
      export) exports[$program]=$value ;;
    esac
  done < <(env -u DISPLAY -u WAYLAND_DISPLAY "$linux_build/$program/$program" --describe-window)
  [ -n "${exports[$program]:-}" ] ||
    { echo "windows-check.sh: $program does not describe its window" >&2; exit 1; }
done

work="$windows_build/wine-check"
rm -rf "$work"
mkdir -p "$work"
unset DISPLAY WAYLAND_DISPLAY
# A 32-bit build runs with Wine's 32-bit loader (Debian's wine32, with the i386 architecture),
# a 64-bit one with the 64-bit loader.
echo "== Programmi per Windows" \
     "$([ "$(pe_machine "$windows_build/${programs[0]}/${programs[0]}.exe")" = 014c ] &&
        echo 32 || echo 64) bit in ${windows_build#"$root"/}"
wine_prepare "$windows_build"
trap screen_stop EXIT

failures=0
fail() {
  echo "   DIFFERENZA: $*"
  failures=$((failures + 1))
}

# Sets aside what differs between two runs of the same program by right: the folder the run
# worked in (each side writes its own full name, with letters beyond Windows-1252 shown as "?")
# and the date and time in the names.
normalise() {  # file folder separator
  FOLDER=$2 SEPARATOR=$3 perl -0777 -MEncode -pe '
    BEGIN { $f = decode("UTF-8", $ENV{FOLDER}); $f =~ s/[^\x00-\xFF\x{152}\x{153}\x{160}\x{161}\x{178}\x{17D}\x{17E}\x{192}\x{2C6}\x{2DC}\x{2013}-\x{203A}\x{20AC}\x{2122}]/?/g;
            $f = encode("UTF-8", $f) }
    s/\Q$f$ENV{SEPARATOR}\E/<CARTELLA>\\/g;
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

# One terminal run on each side, on the same export (none when the export is empty), in a
# folder of the given name; the Windows side through the given program file (.com or .exe).
terminal_case() {  # program case-name export-file-or-empty [suffix [folder-name]]
  local program=$1 name=$2 source=$3 suffix=${4:-com} folder=${5:-}
  local case_dir="$work/terminal/$name"
  local linux_dir="$case_dir/linux${folder:+/$folder}" windows_dir="$case_dir/windows${folder:+/$folder}"
  mkdir -p "$linux_dir" "$windows_dir"
  if [ -n "$source" ]; then
    cp "$source" "$linux_dir/${exports[$program]}"
    cp "$source" "$windows_dir/${exports[$program]}"
  fi
  local windows_folder linux_status=0 windows_status=0 failures_before=$failures
  if ! windows_folder=$(wine_path "$windows_dir" 2>"$case_dir/winepath.err"); then
    fail "$name: Wine non traduce il nome della cartella"
    wine_said "$case_dir/winepath.err"
    return
  fi
  "$linux_build/$program/$program" --console --yes --dir "$linux_dir" \
    >"$case_dir/linux.out" 2>"$case_dir/linux.err" </dev/null || linux_status=$?
  run_wine "$windows_build/$program/$program.$suffix" --console --yes --dir "$windows_folder" \
    >"$case_dir/windows.out" 2>"$case_dir/windows.err" </dev/null || windows_status=$?
  echo "$linux_status" >"$case_dir/status"
  echo "$linux_dir" >"$case_dir/linux-folder"
  [ "$linux_status" = "$windows_status" ] ||
    fail "$name: uscita Linux $linux_status, Windows $windows_status"
  local stream
  for stream in out err; do
    if ! cmp -s <(normalise "$case_dir/linux.$stream" "$linux_dir" /) \
                <(normalise "$case_dir/windows.$stream" "$windows_folder" '\'); then
      fail "$name: standard $stream diverso"
      diff <(normalise "$case_dir/linux.$stream" "$linux_dir" / | cat -A) \
           <(normalise "$case_dir/windows.$stream" "$windows_folder" '\' | cat -A) |
        head -8 | sed 's/^/      /'
    fi
  done
  compare_documents "$linux_dir" "$windows_dir" "$name"
  [ "$failures" -eq "$failures_before" ] || wine_said "$case_dir/windows.err"
  echo "   $name ($program.$suffix): uscita $windows_status," \
       "$(wc -l <"$case_dir/windows.out") righe nell'area messaggi," \
       "$(grep -c '^ATTENZIONE!' "$case_dir/windows.err" || true) avvisi"
}

# The console twin typed by name in a batch file of cmd: cmd finds the .com, waits for it and
# hands its exit status on as %ERRORLEVEL%.
cmd_case() {  # program export-file-or-empty expected-status
  local program=$1 source=$2 expected=$3
  local dir="$work/cmd/$program-$expected"
  mkdir -p "$dir/dati"
  cp "$windows_build/$program/$program.exe" "$windows_build/$program/$program.com" "$dir/"
  [ -z "$source" ] || cp "$source" "$dir/dati/${exports[$program]}"
  local said windows_dir
  windows_dir=$(wine_path "$dir" 2>"$dir.err") || true
  printf '@echo off\r\ncd /d "%s"\r\n%s --console --yes --dir dati >NUL 2>NUL\r\necho uscita %%ERRORLEVEL%%\r\n' \
    "$windows_dir" "$program" >"$dir/prova.bat"
  said=$(run_wine cmd /c "$windows_dir\\prova.bat" </dev/null 2>>"$dir.err" | tr -d '\r' || true)
  if [ "$said" != "uscita $expected" ]; then
    fail "$program da cmd: '$said' invece di 'uscita $expected'"
    wine_said "$dir.err"
  fi
  echo "   $program da cmd: $said"
}

echo "== Controllo del file system di Windows"
run_wine "$file_system_check" --gtest_brief=1 2>"$work/file-system.err" | tr -d '\r' |
  sed 's/^/   /'
if [ "${PIPESTATUS[0]}" -ne 0 ]; then
  fail "win32_file_system_check"
  wine_said "$work/file-system.err"
fi

echo "== Modo terminale: Windows (Wine) contro Linux"
for program in "${programs[@]}"; do
  terminal_case "$program" "$program-esempio" "examples/${exports[$program]}"
  terminal_case "$program" "$program-senza-file" ""
  if [ -n "$generator" ]; then
    "$generator" "$program" 1500 10% 20110309 "$work/$program-generato.tab" >/dev/null
    terminal_case "$program" "$program-generato" "$work/$program-generato.tab"
  fi
done
terminal_case graduate_survey graduate_survey-esempio-exe examples/istat.tab exe
terminal_case graduate_survey graduate_survey-cartella-$'\u0141\u00f3d\u017a' examples/istat.tab com \
  $'Segreteria \u0141\u00f3d\u017a perch\u00e9'
cmd_case graduate_survey examples/istat.tab 0
cmd_case exam_results "" 1

if [ "$terminal_only" -eq 1 ]; then
  [ "$failures" -eq 0 ] || { echo "== Windows: $failures differenze"; exit 1; }
  echo "== Windows: tutto uguale a Linux (finestre non controllate)"
  exit 0
fi

# --- The windows under Xvfb ---------------------------------------------------------------------
failures_before_windows=$failures
echo "== Finestre sotto Xvfb e openbox"
screen_start "$work"

window_gone() {  # window
  ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
}
# Waits until the window has the keyboard, as a window that Windows makes the foreground gets
# it without a click; says who has it instead when it does not come.
keyboard_comes() {  # window what
  wait_for 5 has_keyboard "$1" && return 0
  echo "      $2 non riceve la tastiera ($(keyboard_holder))"
  return 1
}
# Presses Enter on a box, as the operator confirms it, and waits until the box is gone: no click
# first, the box must have the keyboard by itself.
confirm_box() {  # window [keys...]
  local box=$1
  shift
  keyboard_comes "$box" "il riquadro $box" || return 1
  xdotool key "${@:-Return}" 2>/dev/null || true
  wait_for 10 window_gone "$box" && return 0
  echo "      il riquadro $box resta aperto dopo ${*:-Return}: tasto perso ($(keyboard_holder))"
  return 1
}
# Whether "Continua" can be pressed, as Windows has the button.
button_enabled() {  # program
  window_state "${captions[$1]}" && [ "${state[continue_enabled]:-0}" = 1 ]
}
# The window is centred on the screen's working area with its frame, as Windows places it (the
# window manager draws its own frame around the client area, not necessarily in the same place).
centring() {  # name program -> sets placement, fails when the window is not centred
  local left top right bottom area_left area_top area_right area_bottom across down
  window_state "${captions[$2]}" || true
  IFS=, read -r left top right bottom <<<"${state[window_rect]:-0,0,0,0}"
  IFS=, read -r area_left area_top area_right area_bottom <<<"${state[work_area]:-0,0,0,0}"
  across=$(((left - area_left) - (area_right - right)))
  down=$(((top - area_top) - (area_bottom - bottom)))
  placement="cornice $((right - left))x$((bottom - top)) in $left,$top"
  if [ "${across#-}" -gt 1 ] || [ "${down#-}" -gt 1 ]; then
    fail "$1: finestra con $placement, non al centro dell'area di lavoro" \
         "$((area_right - area_left))x$((area_bottom - area_top)) in $area_left,$area_top"
  fi
}
# Clicks "Continua" where Windows has it, which is where Wine takes the click.
click_continue() {  # program
  local x y
  window_state "${captions[$1]}" || return 1
  IFS=, read -r x y <<<"${state[continue_center]:-}"
  [ -n "$y" ] || return 1
  xdotool mousemove "$x" "$y" sleep 0.2 mousedown 1 sleep 0.1 mouseup 1
}
# Presses "Continua" the given way: Return, KP_Enter, space or click.
press_continue() {  # program window how
  if [ "$3" = click ]; then
    click_continue "$1"
  else
    keyboard_comes "$2" "la finestra $2" || return 1
    xdotool key "$3"
  fi
}
# What the operator may do while the run works: type, press Enter and Space, click the window
# and its disabled button, and close it from the keyboard and with the title bar's close box.
# Fails when the window did not have the keyboard before and after the keys: keys typed
# elsewhere would prove nothing.
meddle() {  # program window
  local WIDTH HEIGHT X Y left top width height
  read_geometry "$2"
  read -r left top width height < <(frame_rectangle "$2")
  keyboard_comes "$2" "la finestra $2" || return 1
  xdotool key --delay 30 a space Return KP_Enter 2>/dev/null || true
  has_keyboard "$2" || return 1
  click_continue "$1" 2>/dev/null || true
  xdotool mousemove $((X + 40)) $((Y + 40)) click 1 2>/dev/null || true
  xdotool key alt+F4 2>/dev/null || true
  # the close box at the right end of the title bar openbox draws
  xdotool mousemove $((left + width - 12)) $((top + (Y - top) / 2)) click 1 2>/dev/null || true
}

# One program in its window, beside a copy of the export, compared with the terminal case of the
# same export. end: how "Continua" is pressed; meddling: during-run (keys, clicks and closing
# while the run works) or last-notice (Enter pressed twice on the last notice).
window_case() {  # program terminal-case export-file seconds end [meddle]
  local program=$1 name="$2-finestra${round:+-$round}" source=$3 seconds=$4 end=$5 meddling=${6:-}
  local dir="$work/window/$2${round:+-$round}" reference="$work/terminal/$2"
  local shot="$work/$2${round:+-$round}"
  local started=$SECONDS
  mkdir -p "$dir"
  cp "$source" "$dir/${exports[$program]}"
  cp "$windows_build/$program/$program.exe" "$dir/"
  local status=0 pid window=
  local failures_before=$failures
  (cd "$dir" && exec "$wine_loader" "$dir/$program.exe") >/dev/null 2>"$work/$name.err" </dev/null &
  pid=$!
  if ! wait_for 120 eval 'window=$(visible_window "${captions[$program]}"); [ -n "$window" ]'
  then
    fail "$name: la finestra non compare con il titolo '${captions[$program]}'"
    kill "$pid" 2>/dev/null || true
    wine_said "$work/$name.err"
    return
  fi
  local WIDTH HEIGHT X Y placement
  read_geometry "$window"
  [ "$WIDTH" = "${client_widths[$program]}" ] && [ "$HEIGHT" = "${client_heights[$program]}" ] ||
    fail "$name: area interna ${WIDTH}x$HEIGHT invece di ${client_widths[$program]}x${client_heights[$program]}"
  centring "$name" "$program"
  if [ "$meddling" = during-run ] && ! meddle "$program" "$window"; then
    fail "$name: la finestra non riceve la tastiera durante l'elaborazione ($(keyboard_holder))"
  fi

  local expected_notices notices=0 clipboard_checked=0 box deadline=$((started + seconds))
  expected_notices=$(grep -c '^ATTENZIONE!' "$reference/windows.err" || true)
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "$name: la finestra non termina entro $seconds secondi"
      kill "$pid" 2>/dev/null || true
      break
    fi
    box=$(visible_window "ATTENZIONE!")
    if [ -n "$box" ]; then
      notices=$((notices + 1))
      if [ "$meddling" = last-notice ] && [ "$notices" -eq "$expected_notices" ]; then
        # The last notice: Enter pressed twice; the second press must not end the program.
        confirm_box "$box" Return Return || { fail "$name: avviso non confermato"; break; }
      else
        confirm_box "$box" || { fail "$name: avviso non confermato"; break; }
      fi
      continue
    fi
    box=$(visible_window "$program")
    if [ -n "$box" ]; then
      fail "$name: riquadro d'errore"
      import -window root "$shot-errore.png" 2>/dev/null || true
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
    if ! button_enabled "$program"; then
      sleep 0.2
      continue
    fi
    # The run has finished: the program waits for "Continua", whatever was pressed before.
    sleep 1
    if [ -n "$(visible_window "ATTENZIONE!")$(visible_window "$program")" ]; then continue; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      fail "$name: il programma termina da solo, prima di 'Continua'"
      break
    fi
    import -window root "$shot.png" 2>/dev/null || true
    press_continue "$program" "$window" "$end" 2>/dev/null || true
    wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' ||
      { fail "$name: '$end' non termina il programma"; kill "$pid" 2>/dev/null || true; }
  done
  # A case that failed midway leaves the program waiting for the operator.
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "$shot-fermo.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  [ "$notices" = "$expected_notices" ] ||
    fail "$name: $notices avvisi confermati invece di $expected_notices"
  local expected_status
  expected_status=$(cat "$reference/status")
  [ "$status" = "$expected_status" ] || fail "$name: uscita $status invece di $expected_status"
  rm -f "$dir/$program.exe"
  compare_documents "$(cat "$reference/linux-folder")" "$dir" "$name"
  [ "$failures" -eq "$failures_before" ] || wine_said "$work/$name.err"
  local meddled=
  [ "$meddling" != during-run ] || meddled="tasti, clic e chiusura durante l'elaborazione ignorati, "
  [ "$meddling" != last-notice ] || meddled="Invio due volte sull'ultimo avviso, "
  echo "   $name: ${WIDTH}x$HEIGHT, $placement, $notices avvisi confermati," \
       "$meddled'Continua' con $end, uscita $status," \
       "$((SECONDS - started)) s"
}

# Without its export a program shows only the error box, titled with its name, and ends after
# OK: no window, no file.
missing_export_case() {  # program
  local program=$1 name="$1-senza-file-finestra"
  local dir="$work/window/$name" status=0 pid box= failures_before=$failures
  mkdir -p "$dir"
  cp "$windows_build/$program/$program.exe" "$dir/"
  (cd "$dir" && exec "$wine_loader" "$dir/$program.exe") >/dev/null 2>"$work/$name.err" </dev/null &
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
  [ "$failures" -eq "$failures_before" ] || wine_said "$work/$name.err"
  echo "   $name: riquadro d'errore confermato, uscita $status"
}

# Each program five times with Enter alone on every notice and on "Continua", so that a key
# lost now and then fails the check; then once with "Continua" pressed another way.
round=
for round in 1 2 3 4 5; do
  window_case registry_export registry_export-esempio examples/export2.tab 300 Return
  window_case exam_results exam_results-esempio examples/exam_results.tab 300 Return last-notice
  window_case section_survey section_survey-esempio examples/export1.tab 300 Return
  window_case graduate_survey graduate_survey-esempio examples/istat.tab 300 Return last-notice
done
round=6
window_case registry_export registry_export-esempio examples/export2.tab 300 click
window_case section_survey section_survey-esempio examples/export1.tab 300 KP_Enter
window_case graduate_survey graduate_survey-esempio examples/istat.tab 300 space last-notice
round=
missing_export_case exam_results
# Tens of thousands of entries: the input of the operator during the run is dropped, and the
# message area does not slow the run down as it grows.
if [ -n "$generator" ]; then
  "$generator" registry_export 60000 0 20110309 "$work/registry_export-grande.tab" >/dev/null
  terminal_case registry_export registry_export-grande "$work/registry_export-grande.tab"
  window_case registry_export registry_export-grande "$work/registry_export-grande.tab" 120 \
    Return during-run
else
  echo "   registry_export-grande-finestra: non provato, manca il generatore di esportazioni" \
       "(LINUX_BUILD/bench/generate_export)"
fi

if [ "$windows_advisory" -eq 1 ] && [ "$failures_before_windows" -eq 0 ] &&
   [ "$failures" -gt 0 ]; then
  echo "== Windows: file system e terminale uguali a Linux; finestre: $failures differenze" \
       "(non bloccanti, vedere $work)"
  exit 0
fi
if [ "$failures" -gt 0 ]; then
  echo "== Windows: $failures differenze"
  exit 1
fi
echo "== Windows: tutto uguale a Linux"
