# Shared by the Windows scripts (sourced; windows-check.py runs wine_prepare through bash): Wine
# in a prefix of its own under the Windows build, and a screen for the windows: Xvfb with openbox.
# Under openbox a Wine window that Windows makes the foreground gets the X keyboard, as on
# Windows, so a key typed for a notice reaches it without a click. (Under IceWM the keyboard
# stays on IceWM's own top window for a good part of the notices of any Wine program, however
# small, and only a click hands it over.)
#   wine_32bit_refused            whether this machine refuses to start 32-bit programs
#   wine_prepare WINDOWS_BUILD    picks the loader for the build's programs, exports WINEPREFIX
#                                 and friends, makes the prefix if needed
#   run_wine PROGRAM [ARGS...]    runs a Windows program with that loader
#   wine_path UNIX_PATH           the Windows name of a file or folder
#   wine_said ERROR_FILE          the last lines Wine (or the program) wrote there, for a report
#   screen_start WORK_FOLDER      starts Xvfb and openbox, exports DISPLAY
#   screen_stop                   ends what screen_start started, and Wine's server
# Sourcing scripts use `set -euo pipefail`.

# Debian installs the two halves of Wine side by side, and its `wine` command starts the 32-bit
# loader whenever the 32-bit half is there, even for a 64-bit program; on a machine whose kernel
# refuses 32-bit programs nothing starts then. So each build is run with its own loader.
wine_loader_64=/usr/lib/wine/wine64
wine_loader_32=/usr/lib/wine/wine
command -v "$wine_loader_64" >/dev/null || wine_loader_64=$(command -v wine64 || echo wine64)
command -v "$wine_loader_32" >/dev/null || wine_loader_32=$(command -v wine || echo wine)
wine_loader=

# Succeeds, printing why, when the kernel will not start the 32-bit loader (status 126: found
# but not executable, as "Exec format error" on a kernel without 32-bit support). A loader that
# is missing or fails in another way is no reason to skip the 32-bit checks: they fail then.
wine_32bit_refused() {
  local said status=0
  said=$(LC_ALL=C "$wine_loader_32" --version 2>&1 </dev/null) || status=$?
  [ "$status" -eq 126 ] || return 1
  echo "$wine_loader_32: $(tail -1 <<<"$said" | sed 's/^.*: \([^:]*\)$/\1/')"
}

# The PE machine of a Windows program: 014c for i686, 8664 for x86_64.
pe_machine() {  # program-file
  perl -e 'open my $f, "<:raw", $ARGV[0] or die; read $f, my $h, 4096;
           my $pe = unpack "V", substr $h, 0x3c, 4; printf "%04x", unpack "v", substr $h, $pe + 4, 2' \
    "$1"
}

wine_prepare() {  # windows-build
  local sample
  sample=$(find "$1" -name '*.exe' ! -path '*/wine-*' -print -quit)
  [ -n "$sample" ] || { echo "wine_prepare: nessun programma .exe in $1" >&2; return 1; }
  wine_loader=$wine_loader_64
  [ "$(pe_machine "$sample")" = 014c ] && wine_loader=$wine_loader_32
  # The processes a program starts (cmd starting a console twin) take the same loader.
  export WINELOADER=$wine_loader
  export WINEPREFIX="$1/wine-prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or a web engine
  # Wine writes Windows file names in the locale's encoding: under the C locale (release.sh's,
  # for reproducible archives) a name with a letter beyond ASCII could not be made at all.
  export LC_ALL=C.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== Preparazione di Wine ($WINEPREFIX, $wine_loader)"
    if ! (unset DISPLAY WAYLAND_DISPLAY && "$wine_loader" wineboot -i >"$1/wineboot.log" 2>&1 \
            </dev/null); then
      echo "Wine non prepara il prefisso $WINEPREFIX con $wine_loader:" >&2
      wine_said "$1/wineboot.log" >&2
      return 1
    fi
  fi
}

run_wine() {  # program [arguments...]
  "$wine_loader" "$@"
}
wine_path() {  # unix-path
  "$wine_loader" winepath.exe -w "$1"
}
wine_said() {  # error-file
  [ -s "$1" ] || { echo "      (Wine non ha scritto nulla sull'errore standard)"; return 0; }
  echo "      ultime righe dell'errore standard ($1):"
  tail -n 12 "$1" | sed 's/^/      | /'
}

screen_xvfb_pid=
screen_wm_pid=
screen_start() {  # work-folder
  local display_file="$1/xvfb-display"
  rm -f "$display_file"
  # Wine's session without a display must be over before a window is asked for.
  wineserver -w
  exec 3>"$display_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  screen_xvfb_pid=$!
  exec 3>&-
  local _
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$display_file")"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >/dev/null 2>&1 &
  screen_wm_pid=$!
  # The window manager is ready once it has published the working area; on a busy machine that
  # can take some seconds.
  for _ in $(seq 1 300); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && return 0
    sleep 0.1
  done
  echo "openbox non si è avviato entro 30 secondi" >&2
  return 1
}

screen_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$screen_wm_pid" ]; then kill "$screen_wm_pid" 2>/dev/null || true; fi
  if [ -n "$screen_xvfb_pid" ]; then kill "$screen_xvfb_pid" 2>/dev/null || true; fi
  screen_wm_pid=
  screen_xvfb_pid=
}
