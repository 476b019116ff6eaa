#!/usr/bin/python3
"""Checks a Windows build of the converters under Wine against the Linux programs of the same
sources, and exits non-zero on any difference:
  1. the file-system checks (win32_file_system_check.exe, GoogleTest cases);
  2. each program in the terminal mode through its console twin <program>.com (and once
     through the .exe), on its sample export from examples/, on a larger export made by the
     Linux build's generator when it is there, in a folder without export and in a folder
     whose name has letters beyond Windows-1252: exit status, message area (standard output),
     notices and boxes (standard error), the names of the documents (the run's date and time
     set aside) and their bytes must be those of the Linux program; and the twin started from
     a batch file of cmd, whose %ERRORLEVEL% must be the program's exit status;
  3. unless --terminal-only, each program in its window under Xvfb with openbox, started
     without arguments beside a copy of its sample export as an office would: caption and
     client size as the program describes them (--describe-window of the Linux program), the
     window centred on the screen with its frame, every notice confirmed with Enter alone and
     the last one pressed twice, five runs per program; keys, clicks and the close box used
     during a run of 60,000 records, after which the program must still be open; then
     "Continua" pressed with Enter (and once with keypad Enter, Space or a click) must end it
     with the exit status and documents of the terminal; and one program without its export,
     which shows only its error box. Screenshots go to WINDOWS_BUILD/wine-check/.

  scripts/windows-check.py WINDOWS_BUILD LINUX_BUILD [--terminal-only] [--windows-advisory]

No key is typed with a click first: a notice or the window must have the keyboard by itself
(a key that does not arrive fails the case, naming the window that had the keyboard). Nothing
waits a fixed time: each step polls what it waits for (a window, the keyboard, "Continua"
enabled, the clipboard, the end of the program) up to a time limit, and the state of a window
("Continua" enabled, its place, the window's place) is read as Windows has it with
win32_window_state_check.exe.
--windows-advisory (by hand, e.g. under another window manager): differences in the windows
are listed, with their screenshots, but do not fail the check; the file system and the
terminal still must match.

WINDOWS_BUILD holds <program>/<program>.exe and .com, win32_file_system_check.exe and
win32_window_state_check.exe (x86_64 or i686; the 32-bit programs need Debian's wine32);
LINUX_BUILD holds <program>/<program> and, when configured with -DCONVERTERS_BENCH=ON,
bench/generate_export. Wine's prefix is WINDOWS_BUILD/wine-prefix (made by wine_prepare of
scripts/lib/wine.sh, which also picks the loader of the build's half). Needs Debian's python3,
wine, Xvfb, openbox, xdotool, xclip, x11-utils and ImageMagick (scripts/windows.sh installs
them).
"""

import filecmp
import glob
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PROGRAMS = ("registry_export", "exam_results", "section_survey", "graduate_survey")
NOTICE_TITLE = "ATTENZIONE!"
# The run's date and time in a document's name and in the texts that name it.
DATE_TIME = re.compile(rb"\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d")
# Letters a Windows program can write in Windows-1252; any other one of a folder's name comes
# out as "?".
NOT_1252 = re.compile(
    "[^\x00-\xff\u0152\u0153\u0160\u0161\u0178\u017d\u017e\u0192\u02c6\u02dc\u2013-\u203a"
    "\u20ac\u2122]"
)
# How often a wait looks again at what it waits for.
POLL = 0.1
# A program drops the keys and clicks that come within 0.4 s of "Continua" being enabled (they
# were meant for the last notice); a key for "Continua" waits that long after the button is
# seen enabled, with a margin for the key's way through X and Wine.
INPUT_GUARD = 0.6


def say(text=""):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def say_bytes(data):
    sys.stdout.flush()
    sys.stdout.buffer.write(data)
    sys.stdout.buffer.flush()


def exit_status(returncode):
    # As a shell reports it: a program ended by a signal has 128 + the signal's number.
    return 128 - returncode if returncode < 0 else returncode


def wait_for(seconds, condition):
    """Polls the condition until it holds; False when it did not within the given seconds."""
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(POLL)


def wait_for_value(seconds, producer):
    """Polls the producer until it gives something; "" when it did not within the seconds."""
    found = []
    wait_for(seconds, lambda: found.append(producer()) or found[-1])
    return found[-1] if found else ""


def output_of(*command):
    """What a helper tool prints, without its line end; empty when it fails."""
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return ""
    return done.stdout.decode("utf-8", "replace").rstrip("\n")


def quiet(*command):
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def pe_machine(path):
    """The PE machine of a Windows program: 0x14c for i686, 0x8664 for x86_64."""
    with open(path, "rb") as file:
        header = file.read(4096)
    pe = struct.unpack_from("<I", header, 0x3C)[0]
    return struct.unpack_from("<H", header, pe + 4)[0]


def normalise(path, folder, separator):
    """A run's output with what differs between the two sides by right set aside: the folder
    the run worked in (each side writes its own full name) and the date and time in names."""
    folder = NOT_1252.sub("?", folder).encode("utf-8")
    text = read_bytes(path).replace(folder + separator.encode(), b"<CARTELLA>\\")
    return DATE_TIME.sub(b"<DATA-ORA>", text)


def normalised_name(name):
    return DATE_TIME.sub(b"<DATA-ORA>", name)


def document_names(folder):
    return sorted(normalised_name(name) for name in os.listdir(os.fsencode(folder)))


def document_named(folder, name):
    """The file of a folder whose name, date and time set aside, is the given one."""
    for entry in sorted(os.listdir(os.fsencode(folder))):
        if normalised_name(entry) == name:
            return os.path.join(os.fsencode(folder), entry)
    return None


def wine_said(error_file):
    """The last lines Wine (or the program) wrote on its standard error, for a report."""
    if not os.path.exists(error_file) or os.path.getsize(error_file) == 0:
        say("      (Wine non ha scritto nulla sull'errore standard)")
        return
    say(f"      ultime righe dell'errore standard ({error_file}):")
    lines = read_bytes(error_file).split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    say_bytes(b"".join(b"      | " + line + b"\n" for line in lines[-12:]))


# --- The screen: Xvfb with openbox, and what X tells of its windows -----------------------------
# Under openbox a Wine window that Windows makes the foreground gets the X keyboard, as on
# Windows, so a key typed for a notice reaches it without a click. Openbox puts a new window's
# frame, not its client area, where the program asks, so Windows' idea of where a control is and
# the X window's place differ by the title bar: clicks on a control go where Windows has it
# (the state tool), which is where Wine takes them.


class Screen:
    def __init__(self):
        self.xvfb = None
        self.window_manager = None

    def start(self):
        # Wine's session without a display must be over before a window is asked for.
        quiet("wineserver", "-w")
        reader, writer = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, pass_fds=(writer,))
        os.close(writer)
        display = b""
        deadline = time.monotonic() + 10
        while not display.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([reader], [], [], 0.5)
            if ready:
                chunk = os.read(reader, 64)
                if not chunk:
                    break
                display += chunk
        os.close(reader)
        if not display.strip():
            print("Xvfb non si è avviato entro 10 secondi", file=sys.stderr)
            raise SystemExit(1)
        os.environ["DISPLAY"] = ":" + display.decode().strip()
        os.environ.pop("WAYLAND_DISPLAY", None)
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        # The window manager is ready once it has published the working area; on a busy
        # machine that can take some seconds.
        if not wait_for(30, lambda: "=" in output_of("xprop", "-root", "_NET_WORKAREA")):
            print("openbox non si è avviato entro 30 secondi", file=sys.stderr)
            raise SystemExit(1)

    def stop(self):
        quiet("wineserver", "-k")
        for process in (self.window_manager, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait()
        self.window_manager = self.xvfb = None


def visible_window(title):
    """The first visible window with exactly this title ("" when there is none)."""
    pattern = re.sub(r"([][\\.*^$(){}?+|])", r"\\\1", title)
    found = output_of("xdotool", "search", "--onlyvisible", "--name", f"^{pattern}$")
    return found.split("\n")[0] if found else ""


def window_gone(window):
    return window not in output_of("xdotool", "search", "--onlyvisible", "--name", ".").split("\n")


def client_geometry(window):
    """The client area of an X window on the screen: x, y, width, height (0 for a window that
    is gone)."""
    values = {"X": 0, "Y": 0, "WIDTH": 0, "HEIGHT": 0}
    for line in output_of("xdotool", "getwindowgeometry", "--shell", window).split("\n"):
        key, _, value = line.partition("=")
        if key in values and re.fullmatch(r"-?\d+", value):
            values[key] = int(value)
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def frame_rectangle(window):
    """The frame's outer rectangle (left, top, width, height), title bar and borders included."""
    x, y, width, height = client_geometry(window)
    extents = output_of("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    left = right = top = bottom = 0
    if " = " in extents:
        left, right, top, bottom = (int(value) for value in extents.split(" = ")[1].split(","))
    return x - left, y - top, width + left + right, height + top + bottom


def has_keyboard(window):
    """Whether the window has the keyboard (the X input focus), so that keys typed now reach
    it."""
    return output_of("xdotool", "getwindowfocus") == window


def keyboard_holder():
    """Which window has the keyboard and which one the window manager calls active."""
    focus = output_of("xdotool", "getwindowfocus")
    _, mark, active = output_of("xprop", "-root", "_NET_ACTIVE_WINDOW").rpartition("# ")
    active = active if mark else ""
    name = output_of("xdotool", "getwindowname", focus or "0")
    return (f"tastiera a {focus or 'nessuna'} '{name}', "
            f"finestra attiva {active or 'nessuna'}")


def keyboard_comes(window, what):
    """Waits until the window has the keyboard, as a window that Windows makes the foreground
    gets it without a click; says who has it instead when it does not come."""
    if wait_for(5, lambda: has_keyboard(window)):
        return True
    say(f"      {what} non riceve la tastiera ({keyboard_holder()})")
    return False


def confirm_box(box, keys=("Return",)):
    """Presses Enter on a box, as the operator confirms it, and waits until the box is gone:
    no click first, the box must have the keyboard by itself."""
    if not keyboard_comes(box, f"il riquadro {box}"):
        return False
    quiet("xdotool", "key", *keys)
    if wait_for(10, lambda: window_gone(box)):
        return True
    say(f"      il riquadro {box} resta aperto dopo {' '.join(keys)}: tasto perso "
        f"({keyboard_holder()})")
    return False


def screenshot(path):
    quiet("import", "-window", "root", path)


# --- The check ----------------------------------------------------------------------------------


class Check:
    def __init__(self, windows_build, linux_build):
        self.windows_build = windows_build
        self.linux_build = linux_build
        self.work = os.path.join(windows_build, "wine-check")
        self.failures = 0
        self.loader = None
        self.file_system_tool = None
        self.state_tool = None
        self.generator = None
        self.windows = {}  # program -> what --describe-window says
        self.screen = Screen()

    def fail(self, text):
        say(f"   DIFFERENZA: {text}")
        self.failures += 1

    # --- Wine -----------------------------------------------------------------------------------
    def prepare_wine(self):
        """Picks the loader and makes the prefix with the shared helper of the Windows scripts,
        and takes on the environment it sets up."""
        environment = os.path.join(self.work, "wine-environment")
        sys.stdout.flush()
        prepared = subprocess.run(
            ["bash", "-c", '. scripts/lib/wine.sh && wine_prepare "$1" && env -0 >"$2"', "bash",
             self.windows_build, environment], cwd=ROOT, stdin=subprocess.DEVNULL)
        if prepared.returncode != 0:
            raise SystemExit(1)
        os.environ.clear()
        for entry in read_bytes(environment).split(b"\0"):
            key, equals, value = entry.partition(b"=")
            if equals:
                os.environb[key] = value
        self.loader = os.environ["WINELOADER"]

    def run_wine(self, *arguments, stdout, stderr, timeout):
        """Runs a Windows program with the build's loader; its exit status, or None when it did
        not end within the given seconds (then it is stopped)."""
        try:
            done = subprocess.run([self.loader, *arguments], stdin=subprocess.DEVNULL,
                                  stdout=stdout, stderr=stderr, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return exit_status(done.returncode)

    def wine_path(self, unix_path, errors):
        """The Windows name of a file or folder (None when Wine cannot give it)."""
        done = subprocess.run([self.loader, "winepath.exe", "-w", unix_path],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=errors,
                              timeout=120)
        if done.returncode != 0:
            return None
        return os.fsdecode(done.stdout).rstrip("\n")

    def window_state(self, title):
        """The state of a program's window as Windows has it, read by the state tool: found,
        active, foreground, focus, continue_enabled, continue_center, window_rect, work_area,
        text_length (found is "0" when there is no such window)."""
        state = {"found": "0"}
        try:
            done = subprocess.run([self.loader, self.state_tool, title],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, timeout=60)
        except subprocess.TimeoutExpired:
            return state
        for line in done.stdout.decode("utf-8", "replace").split("\n"):
            key, equals, value = line.rstrip("\r").partition("=")
            if key and equals:
                state[key] = value
        return state

    # --- Documents ------------------------------------------------------------------------------
    def compare_documents(self, linux_folder, windows_folder, what):
        """Same documents, by normalised name and by content."""
        names_linux = document_names(linux_folder)
        names_windows = document_names(windows_folder)
        if names_linux != names_windows:
            self.fail(f"{what}: documenti diversi\n"
                      f"      Linux:   {os.fsdecode(b' '.join(names_linux))}\n"
                      f"      Windows: {os.fsdecode(b' '.join(names_windows))}")
            return
        for name in names_linux:
            linux_file = document_named(linux_folder, name)
            windows_file = document_named(windows_folder, name)
            if linux_file is None or windows_file is None or \
                    not filecmp.cmp(linux_file, windows_file, shallow=False):
                self.fail(f"{what}: il contenuto di {os.fsdecode(name)} differisce")

    # --- The terminal ---------------------------------------------------------------------------
    def terminal_case(self, program, name, source, suffix="com", folder=""):
        """One terminal run on each side, on the same export (none when source is empty), in a
        folder of the given name; the Windows side through the given program file (.com or
        .exe)."""
        export = self.windows[program]["export"]
        case_dir = os.path.join(self.work, "terminal", name)
        linux_dir = os.path.join(case_dir, "linux", folder) if folder else \
            os.path.join(case_dir, "linux")
        windows_dir = os.path.join(case_dir, "windows", folder) if folder else \
            os.path.join(case_dir, "windows")
        os.makedirs(linux_dir, exist_ok=True)
        os.makedirs(windows_dir, exist_ok=True)
        if source:
            shutil.copyfile(source, os.path.join(linux_dir, export))
            shutil.copyfile(source, os.path.join(windows_dir, export))
        failures_before = self.failures
        with open(os.path.join(case_dir, "winepath.err"), "wb") as errors:
            windows_folder = self.wine_path(windows_dir, errors)
        if windows_folder is None:
            self.fail(f"{name}: Wine non traduce il nome della cartella")
            wine_said(os.path.join(case_dir, "winepath.err"))
            return
        out = {side: os.path.join(case_dir, f"{side}.out") for side in ("linux", "windows")}
        err = {side: os.path.join(case_dir, f"{side}.err") for side in ("linux", "windows")}
        with open(out["linux"], "wb") as stdout, open(err["linux"], "wb") as stderr:
            linux_status = exit_status(subprocess.run(
                [os.path.join(self.linux_build, program, program), "--console", "--yes", "--dir",
                 linux_dir], stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr).returncode)
        with open(out["windows"], "wb") as stdout, open(err["windows"], "wb") as stderr:
            windows_status = self.run_wine(
                os.path.join(self.windows_build, program, f"{program}.{suffix}"), "--console",
                "--yes", "--dir", windows_folder, stdout=stdout, stderr=stderr, timeout=600)
        with open(os.path.join(case_dir, "status"), "w") as file:
            file.write(f"{linux_status}\n")
        with open(os.path.join(case_dir, "linux-folder"), "w") as file:
            file.write(linux_dir + "\n")
        if windows_status is None:
            self.fail(f"{name}: il programma Windows non termina entro 600 secondi")
        elif linux_status != windows_status:
            self.fail(f"{name}: uscita Linux {linux_status}, Windows {windows_status}")
        for stream in ("out", "err"):
            linux_text = normalise(os.path.join(case_dir, f"linux.{stream}"), linux_dir, "/")
            windows_text = normalise(os.path.join(case_dir, f"windows.{stream}"),
                                     windows_folder, "\\")
            if linux_text != windows_text:
                self.fail(f"{name}: standard {stream} diverso")
                self.show_difference(case_dir, stream, linux_text, windows_text)
        self.compare_documents(linux_dir, windows_dir, name)
        if self.failures != failures_before:
            wine_said(err["windows"])
        lines = read_bytes(out["windows"]).count(b"\n")
        notices = sum(1 for line in read_bytes(err["windows"]).split(b"\n")
                      if line.startswith(NOTICE_TITLE.encode()))
        say(f"   {name} ({program}.{suffix}): uscita {windows_status}, {lines} righe "
            f"nell'area messaggi, {notices} avvisi")

    @staticmethod
    def show_difference(case_dir, stream, linux_text, windows_text):
        """The first lines of diff between the two sides, with invisible characters shown."""
        paths = []
        for side, text in (("linux", linux_text), ("windows", windows_text)):
            path = os.path.join(case_dir, f"{side}.{stream}.normalised")
            with open(path, "wb") as file:
                file.write(text)
            visible = subprocess.run(["cat", "-A", path], stdout=subprocess.PIPE).stdout
            with open(path, "wb") as file:
                file.write(visible)
            paths.append(path)
        difference = subprocess.run(["diff", *paths], stdout=subprocess.PIPE).stdout
        say_bytes(b"".join(b"      " + line + b"\n"
                           for line in difference.split(b"\n")[:8] if line))

    def cmd_case(self, program, source, expected):
        """The console twin typed by name in a batch file of cmd: cmd finds the .com, waits for
        it and hands its exit status on as %ERRORLEVEL%."""
        folder = os.path.join(self.work, "cmd", f"{program}-{expected}")
        os.makedirs(os.path.join(folder, "dati"), exist_ok=True)
        for suffix in ("exe", "com"):
            shutil.copy(os.path.join(self.windows_build, program, f"{program}.{suffix}"), folder)
        if source:
            shutil.copyfile(source, os.path.join(folder, "dati", self.windows[program]["export"]))
        errors_path = folder + ".err"
        with open(errors_path, "wb") as errors:
            windows_folder = self.wine_path(folder, errors) or ""
        with open(os.path.join(folder, "prova.bat"), "wb") as batch:
            batch.write(os.fsencode(
                f'@echo off\r\ncd /d "{windows_folder}"\r\n'
                f"{program} --console --yes --dir dati >NUL 2>NUL\r\n"
                "echo uscita %ERRORLEVEL%\r\n"))
        with open(errors_path, "ab") as errors:
            try:
                done = subprocess.run(
                    [self.loader, "cmd", "/c", windows_folder + "\\prova.bat"],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=errors, timeout=600)
                said = os.fsdecode(done.stdout.replace(b"\r", b"")).rstrip("\n")
            except subprocess.TimeoutExpired:
                said = ""
        if said != f"uscita {expected}":
            self.fail(f"{program} da cmd: '{said}' invece di 'uscita {expected}'")
            wine_said(errors_path)
        say(f"   {program} da cmd: {said}")

    def file_system_case(self, tool):
        errors_path = os.path.join(self.work, "file-system.err")
        with open(errors_path, "wb") as errors:
            try:
                done = subprocess.run([self.loader, tool, "--gtest_brief=1"],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=errors, timeout=600)
                output, status = done.stdout, done.returncode
            except subprocess.TimeoutExpired as timeout:
                output, status = timeout.stdout or b"", None
        lines = output.replace(b"\r", b"").split(b"\n")
        if lines[-1] == b"":
            lines.pop()
        say_bytes(b"".join(b"   " + line + b"\n" for line in lines))
        if status != 0:
            self.fail("win32_file_system_check")
            wine_said(errors_path)

    # --- The windows ----------------------------------------------------------------------------
    def start_program(self, program, folder, errors_path):
        """Starts the program as an office does: a double click, in its own folder, no
        arguments."""
        with open(errors_path, "wb") as errors:
            return subprocess.Popen([self.loader, os.path.join(folder, f"{program}.exe")],
                                    cwd=folder, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=errors)

    def button_enabled(self, program):
        """Whether "Continua" can be pressed, as Windows has the button."""
        state = self.window_state(self.windows[program]["caption"])
        return state["found"] == "1" and state.get("continue_enabled", "0") == "1"

    def centring(self, name, program):
        """The window is centred on the screen's working area with its frame, as Windows places
        it (the window manager draws its own frame around the client area, not necessarily in
        the same place). Returns where the frame is, for the log."""
        state = self.window_state(self.windows[program]["caption"])
        left, top, right, bottom = (int(v) for v in state.get("window_rect", "0,0,0,0").split(","))
        area_left, area_top, area_right, area_bottom = (
            int(v) for v in state.get("work_area", "0,0,0,0").split(","))
        across = (left - area_left) - (area_right - right)
        down = (top - area_top) - (area_bottom - bottom)
        placement = f"cornice {right - left}x{bottom - top} in {left},{top}"
        if abs(across) > 1 or abs(down) > 1:
            area = f"{area_right - area_left}x{area_bottom - area_top} in {area_left},{area_top}"
            self.fail(f"{name}: finestra con {placement}, non al centro dell'area di lavoro {area}")
        return placement

    def click_continue(self, program):
        """Clicks "Continua" where Windows has it, which is where Wine takes the click."""
        state = self.window_state(self.windows[program]["caption"])
        x, _, y = state.get("continue_center", "").partition(",")
        if state["found"] != "1" or not y:
            return False
        quiet("xdotool", "mousemove", x, y, "sleep", "0.2", "mousedown", "1", "sleep", "0.1",
              "mouseup", "1")
        return True

    def press_continue(self, program, window, how):
        """Presses "Continua" the given way: Return, KP_Enter, space or click."""
        if how == "click":
            return self.click_continue(program)
        if not keyboard_comes(window, f"la finestra {window}"):
            return False
        quiet("xdotool", "key", how)
        return True

    def meddle(self, program, window):
        """What the operator may do while the run works: type, press Enter and Space, click the
        window and its disabled button, and close it from the keyboard and with the title bar's
        close box. Fails when the window did not have the keyboard before and after the keys:
        keys typed elsewhere would prove nothing."""
        x, y, _, _ = client_geometry(window)
        left, top, width, _ = frame_rectangle(window)
        if not keyboard_comes(window, f"la finestra {window}"):
            return False
        quiet("xdotool", "key", "--delay", "30", "a", "space", "Return", "KP_Enter")
        if not has_keyboard(window):
            return False
        self.click_continue(program)
        quiet("xdotool", "mousemove", str(x + 40), str(y + 40), "click", "1")
        quiet("xdotool", "key", "alt+F4")
        # the close box at the right end of the title bar openbox draws
        quiet("xdotool", "mousemove", str(left + width - 12), str(top + (y - top) // 2),
              "click", "1")
        return True

    def boxes_shown(self, program):
        return bool(visible_window(NOTICE_TITLE) or visible_window(program))

    def clipboard_holds(self, reference):
        """The record entries go to the clipboard just before the copy: the message area as it
        stands then (the terminal's, without the run's summary and the completion text that
        come after the copy), line ends as X gives them."""
        expected = read_bytes(os.path.join(reference, "windows.out"))
        end = re.search(rb"^(Riepilogo: |Generazione documento ')", expected, re.MULTILINE)
        if end:
            expected = expected[:end.start()]
        try:
            clipboard = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, timeout=10).stdout
        except subprocess.TimeoutExpired:
            return False
        return clipboard.replace(b"\r", b"") == expected.replace(b"\r", b"")

    def window_case(self, program, case, source, seconds, end, meddling="", round_=""):
        """One program in its window, beside a copy of the export, compared with the terminal
        case of the same export. end: how "Continua" is pressed; meddling: during-run (keys,
        clicks and closing while the run works) or last-notice (Enter pressed twice on the last
        notice)."""
        described = self.windows[program]
        caption = described["caption"]
        suffix = f"-{round_}" if round_ else ""
        name = f"{case}-finestra{suffix}"
        folder = os.path.join(self.work, "window", case + suffix)
        reference = os.path.join(self.work, "terminal", case)
        shot = os.path.join(self.work, case + suffix)
        errors_path = os.path.join(self.work, f"{name}.err")
        started = time.monotonic()
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(source, os.path.join(folder, described["export"]))
        shutil.copy(os.path.join(self.windows_build, program, f"{program}.exe"), folder)
        failures_before = self.failures
        process = self.start_program(program, folder, errors_path)
        window = wait_for_value(120, lambda: visible_window(caption))
        if not window:
            self.fail(f"{name}: la finestra non compare con il titolo '{caption}'")
            process.terminate()
            process.wait()
            wine_said(errors_path)
            return
        _, _, width, height = client_geometry(window)
        if str(width) != described["client_width"] or str(height) != described["client_height"]:
            self.fail(f"{name}: area interna {width}x{height} invece di "
                      f"{described['client_width']}x{described['client_height']}")
        placement = self.centring(name, program)
        if meddling == "during-run" and not self.meddle(program, window):
            self.fail(f"{name}: la finestra non riceve la tastiera durante l'elaborazione "
                      f"({keyboard_holder()})")

        expected_notices = sum(1 for line in read_bytes(os.path.join(reference, "windows.err"))
                               .split(b"\n") if line.startswith(NOTICE_TITLE.encode()))
        notices = 0
        clipboard_checked = False
        deadline = started + seconds
        while process.poll() is None:
            if time.monotonic() >= deadline:
                self.fail(f"{name}: la finestra non termina entro {seconds} secondi")
                process.terminate()
                break
            box = visible_window(NOTICE_TITLE)
            if box:
                notices += 1
                # On the last notice Enter is pressed twice; the second press must not end the
                # program.
                twice = meddling == "last-notice" and notices == expected_notices
                if not confirm_box(box, ("Return", "Return") if twice else ("Return",)):
                    self.fail(f"{name}: avviso non confermato")
                    break
                continue
            box = visible_window(program)
            if box:
                self.fail(f"{name}: riquadro d'errore")
                screenshot(f"{shot}-errore.png")
                if not confirm_box(box):
                    break
                continue
            if program == "registry_export" and not clipboard_checked and \
                    glob.glob(os.path.join(glob.escape(folder), "ARSIS_*.TXT")):
                if not wait_for(10, lambda: self.clipboard_holds(reference)):
                    self.fail(f"{name}: gli appunti non contengono l'elenco degli alunni")
                clipboard_checked = True
            if not self.button_enabled(program):
                time.sleep(POLL)
                continue
            # The run has finished: the program waits for "Continua", whatever was pressed
            # before. It takes the key once no box is left, its window is the foreground again
            # and its guard against keys meant for the last notice has passed.
            enabled_seen = time.monotonic()
            wait_for(10, lambda: not self.boxes_shown(program) and (
                has_keyboard(window) or self.window_state(caption).get("active") == "1"))
            time.sleep(max(0.0, enabled_seen + INPUT_GUARD - time.monotonic()))
            if self.boxes_shown(program):
                continue
            if process.poll() is not None:
                self.fail(f"{name}: il programma termina da solo, prima di 'Continua'")
                break
            screenshot(f"{shot}.png")
            self.press_continue(program, window, end)
            if not wait_for(10, lambda: process.poll() is not None):
                self.fail(f"{name}: '{end}' non termina il programma")
                break
        # A case that failed midway leaves the program waiting for the operator.
        if process.poll() is None:
            screenshot(f"{shot}-fermo.png")
            process.terminate()
        status = exit_status(process.wait())
        if notices != expected_notices:
            self.fail(f"{name}: {notices} avvisi confermati invece di {expected_notices}")
        with open(os.path.join(reference, "status")) as file:
            expected_status = int(file.read())
        if status != expected_status:
            self.fail(f"{name}: uscita {status} invece di {expected_status}")
        os.remove(os.path.join(folder, f"{program}.exe"))
        with open(os.path.join(reference, "linux-folder")) as file:
            self.compare_documents(file.read().rstrip("\n"), folder, name)
        if self.failures != failures_before:
            wine_said(errors_path)
        meddled = {"during-run": "tasti, clic e chiusura durante l'elaborazione ignorati, ",
                   "last-notice": "Invio due volte sull'ultimo avviso, "}.get(meddling, "")
        say(f"   {name}: {width}x{height}, {placement}, {notices} avvisi confermati, "
            f"{meddled}'Continua' con {end}, uscita {status}, "
            f"{int(time.monotonic() - started)} s")

    def missing_export_case(self, program):
        """Without its export a program shows only the error box, titled with its name, and ends
        after OK: no window, no file."""
        name = f"{program}-senza-file-finestra"
        folder = os.path.join(self.work, "window", name)
        errors_path = os.path.join(self.work, f"{name}.err")
        failures_before = self.failures
        os.makedirs(folder, exist_ok=True)
        shutil.copy(os.path.join(self.windows_build, program, f"{program}.exe"), folder)
        process = self.start_program(program, folder, errors_path)
        box = wait_for_value(60, lambda: visible_window(program))
        if box:
            if visible_window(self.windows[program]["caption"]):
                self.fail(f"{name}: la finestra compare senza file da elaborare")
            if not confirm_box(box):
                self.fail(f"{name}: riquadro d'errore non confermato")
            if not wait_for(10, lambda: process.poll() is not None):
                self.fail(f"{name}: il programma non termina")
        else:
            self.fail(f"{name}: nessun riquadro d'errore")
        if process.poll() is None:
            process.terminate()
        status = exit_status(process.wait())
        if status != 1:
            self.fail(f"{name}: uscita {status} invece di 1")
        written = sorted(os.listdir(folder))
        if written != [f"{program}.exe"]:
            self.fail(f"{name}: file scritti: {' '.join(written)}")
        if self.failures != failures_before:
            wine_said(errors_path)
        say(f"   {name}: riquadro d'errore confermato, uscita {status}")

    def generate(self, program, records, faulty, path):
        subprocess.run([self.generator, program, str(records), faulty, "20110309", path],
                       stdout=subprocess.DEVNULL, check=True)

    # --- The whole check ------------------------------------------------------------------------
    def describe_windows(self):
        """The window as each program describes it, and the name of its export."""
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for program in PROGRAMS:
            described = subprocess.run(
                [os.path.join(self.linux_build, program, program), "--describe-window"],
                env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE).stdout
            self.windows[program] = dict(
                line.partition("=")[::2] for line in os.fsdecode(described).split("\n") if line)
            if not self.windows[program].get("export"):
                print(f"windows-check.py: {program} does not describe its window",
                      file=sys.stderr)
                raise SystemExit(1)

    def terminal_checks(self):
        say("== Controllo del file system di Windows")
        self.file_system_case(self.file_system_tool)
        say("== Modo terminale: Windows (Wine) contro Linux")
        for program in PROGRAMS:
            export = self.windows[program]["export"]
            self.terminal_case(program, f"{program}-esempio", f"examples/{export}")
            self.terminal_case(program, f"{program}-senza-file", "")
            if self.generator:
                generated = os.path.join(self.work, f"{program}-generato.tab")
                self.generate(program, 1500, "10%", generated)
                self.terminal_case(program, f"{program}-generato", generated)
        self.terminal_case("graduate_survey", "graduate_survey-esempio-exe", "examples/istat.tab",
                           "exe")
        # A folder whose name has letters beyond Windows-1252 (the program shows them as "?").
        city = "\u0141\u00f3d\u017a"
        self.terminal_case("graduate_survey", f"graduate_survey-cartella-{city}",
                           "examples/istat.tab", "com", f"Segreteria {city} perch\u00e9")
        self.cmd_case("graduate_survey", "examples/istat.tab", 0)
        self.cmd_case("exam_results", "", 1)

    def window_checks(self):
        say("== Finestre sotto Xvfb e openbox")
        self.screen.start()
        # Each program five times with Enter alone on every notice and on "Continua", so that a
        # key lost now and then fails the check; then once with "Continua" pressed another way.
        for round_ in "12345":
            self.window_case("registry_export", "registry_export-esempio", "examples/export2.tab",
                             300, "Return", round_=round_)
            self.window_case("exam_results", "exam_results-esempio", "examples/exam_results.tab",
                             300, "Return", "last-notice", round_=round_)
            self.window_case("section_survey", "section_survey-esempio", "examples/export1.tab",
                             300, "Return", round_=round_)
            self.window_case("graduate_survey", "graduate_survey-esempio", "examples/istat.tab",
                             300, "Return", "last-notice", round_=round_)
        self.window_case("registry_export", "registry_export-esempio", "examples/export2.tab", 300,
                         "click", round_="6")
        self.window_case("section_survey", "section_survey-esempio", "examples/export1.tab", 300,
                         "KP_Enter", round_="6")
        self.window_case("graduate_survey", "graduate_survey-esempio", "examples/istat.tab", 300,
                         "space", "last-notice", round_="6")
        self.missing_export_case("exam_results")
        # Tens of thousands of entries: the input of the operator during the run is dropped, and
        # the message area does not slow the run down as it grows.
        if self.generator:
            large = os.path.join(self.work, "registry_export-grande.tab")
            self.generate("registry_export", 60000, "0", large)
            self.terminal_case("registry_export", "registry_export-grande", large)
            self.window_case("registry_export", "registry_export-grande", large, 120, "Return",
                             "during-run")
        else:
            say("   registry_export-grande-finestra: non provato, manca il generatore di "
                "esportazioni (LINUX_BUILD/bench/generate_export)")

    def find_tools(self, terminal_only):
        for program in PROGRAMS:
            for path in (os.path.join(self.windows_build, program, f"{program}.exe"),
                         os.path.join(self.windows_build, program, f"{program}.com"),
                         os.path.join(self.linux_build, program, program)):
                if not os.path.isfile(path):
                    print(f"windows-check.py: {path} is missing", file=sys.stderr)
                    raise SystemExit(1)

        def find(name):
            for folder, _, files in sorted(os.walk(self.windows_build)):
                if name in files:
                    return os.path.join(folder, name)
            return None

        self.file_system_tool = find("win32_file_system_check.exe")
        if not self.file_system_tool:
            print(f"windows-check.py: no win32_file_system_check.exe in {self.windows_build}",
                  file=sys.stderr)
            raise SystemExit(1)
        self.state_tool = find("win32_window_state_check.exe")
        if not self.state_tool and not terminal_only:
            print(f"windows-check.py: no win32_window_state_check.exe in {self.windows_build}",
                  file=sys.stderr)
            raise SystemExit(1)
        generator = os.path.join(self.linux_build, "bench", "generate_export")
        if os.access(generator, os.X_OK):
            self.generator = generator

    def run(self, terminal_only, windows_advisory):
        self.find_tools(terminal_only)
        self.describe_windows()
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        # A 32-bit build runs with Wine's 32-bit loader (Debian's wine32, with the i386
        # architecture), a 64-bit one with the 64-bit loader.
        first = os.path.join(self.windows_build, PROGRAMS[0], f"{PROGRAMS[0]}.exe")
        bits = 32 if pe_machine(first) == 0x14C else 64
        shown = os.path.relpath(self.windows_build, ROOT) \
            if self.windows_build.startswith(ROOT + os.sep) else self.windows_build
        say(f"== Programmi per Windows {bits} bit in {shown}")
        self.prepare_wine()

        self.terminal_checks()
        if terminal_only:
            if self.failures:
                say(f"== Windows: {self.failures} differenze")
                return 1
            say("== Windows: tutto uguale a Linux (finestre non controllate)")
            return 0

        failures_before_windows = self.failures
        self.window_checks()
        if windows_advisory and failures_before_windows == 0 and self.failures > 0:
            say(f"== Windows: file system e terminale uguali a Linux; finestre: {self.failures} "
                f"differenze (non bloccanti, vedere {self.work})")
            return 0
        if self.failures:
            say(f"== Windows: {self.failures} differenze")
            return 1
        say("== Windows: tutto uguale a Linux")
        return 0


def main(arguments):
    options = {"--terminal-only": False, "--windows-advisory": False}
    positional = []
    for argument in arguments:
        if argument in ("-h", "--help"):
            say(__doc__.rstrip("\n"))
            return 0
        if argument in options:
            options[argument] = True
        elif argument.startswith("-"):
            print(f"windows-check.py: unknown option {argument}", file=sys.stderr)
            return 2
        else:
            positional.append(argument)
    if len(positional) != 2:
        print(__doc__.rstrip("\n"), file=sys.stderr)
        return 2
    windows_build, linux_build = (os.path.realpath(path) for path in positional)
    os.chdir(ROOT)
    check = Check(windows_build, linux_build)
    # A stop from outside (CI's time limit, Ctrl+C) still ends the screen and Wine's server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        return check.run(options["--terminal-only"], options["--windows-advisory"])
    finally:
        if check.loader:
            check.screen.stop()


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8", errors="surrogateescape")
    sys.exit(main(sys.argv[1:]))
