# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built game from outside, as a player would.

Each scenario gets a display of its own (Xvfb on a free display number, with
openbox as the window manager), a fresh working directory holding a copy of
the data folder mms/, and the real program started in it with no arguments.
Input goes in through xdotool, the window is closed through the window
manager, and what the game did is read back from screenshots of the window,
from the window manager's view of it and from the files it leaves behind.

Only the Python standard library is used; the X tools are Debian packages
(tools/deps/e2e.txt).
"""

import base64
import ctypes
import fcntl
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

# Set by run_scenarios() from the command line.
PROGRAM = None
DATA_DIR = None

MAIN_TITLE = "Tessarin v 1.2"
BOX_TITLE = "Tessarin v1.2"
OUTER_SIZE = (727, 540)

STEP = 50
BOARD_LEFT = 8  # the board image's place in the client area
TRAY = (558, 0)  # the figure image's rest position (left, top)
PREVIEW = (518, 46)  # the preview image, 10 pixels a cell
REFRESH = (518, 3)  # the refresh button, 32 x 32
BOX_TEXT_LEFT = 60  # a box's text stands right of this column, its icon left
NEW_GAME_BUTTON = (311, 250, 105, 41)  # on the loss panel, over the client area
NEW_BADGE = (518, 80)  # 32 x 32: opens the name panel
INFO_BADGE = (518, 120)  # 32 x 32: opens the help panel
STAY_ON_TOP = (518, 279)  # the check box
NAME_PANEL = (199, 214, 329, 73)  # centred on the outer size, raised by 20
GRAB = (25, 25)  # where drags take hold of the figure image: on cell [1,1]

GREY = (128, 128, 128)
CREAM = (255, 251, 240)
AQUA = (0, 255, 255)
RED = (255, 0, 0)

# The first five catalogue entries: the only figures of level 0.
LEVEL0_FIGURES = {
    1: "110110000",
    2: "100100100",
    3: "111000000",
    4: "110000000",
    5: "100100000",
}

WAIT = 8.0  # seconds for anything the game must do in answer to one action
# Seconds for a program to come up (the game's window, the window manager): a
# start reads fonts and pictures and meets the accessibility bus, and on a
# loaded builder (a package build running the suite twice as wide as its
# cores) it has been seen to take longer than one action's WAIT.
START_WAIT = 30.0


class E2EError(AssertionError):
    pass

# Pointer moves go without xdotool's --sync, which waits for ever when the
# pointer already stands at the target; a short sleep follows each instead.


def b64(text):
    return base64.b64encode(text.encode()).decode()


def unb64(text):
    return base64.b64decode(text.encode(), validate=True).decode()


def board_text(cells):
    """100 digits for a board whose (row, column) cells are occupied."""
    grid = ["0"] * 100
    for r, c in cells:
        grid[(r - 1) * 10 + (c - 1)] = "1"
    return "".join(grid)


def board_cells(text):
    return {(i // 10 + 1, i % 10 + 1) for i, ch in enumerate(text) if ch == "1"}


def settings_text(dot1=None, dot2=None, dot4=None, dot5=None, dot6=None):
    """An mms/set.ini as a player's earlier game (or a hand edit) left it."""
    lines = ["[sets]"]
    for key, value in (("dot1", dot1), ("dot2", dot2), ("dot4", dot4), ("dot5", dot5),
                       ("dot6", dot6)):
        if value is not None:
            lines.append(f"{key}={value}")
    return "\n".join(lines) + "\n"


def parse_settings(text):
    """The keys of section `sets`, in file order, as (key, value) pairs."""
    pairs = []
    section = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].strip().lower()
        elif "=" in line and section == "sets":
            key, value = line.split("=", 1)
            pairs.append((key.strip().lower(), value.strip()))
    return pairs


def _die_with_parent():
    """Runs in each long-lived child before exec: the child gets SIGTERM when
    this script ends, even when CTest kills it on a time-out."""
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, 15)
    except (OSError, AttributeError):
        pass


def run(args, env, timeout=10, check=True):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout)
    if check and result.returncode != 0:
        raise E2EError(f"{' '.join(args)} failed ({result.returncode}): "
                       f"{result.stderr.decode(errors='replace')}")
    return result.stdout.decode(errors="replace")


def stop_process(proc):
    """Ends a helper process politely, then firmly; waits for it."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def wait_for(what, probe, timeout=WAIT, interval=0.05):
    """Polls probe() until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except E2EError as error:
            last_error = error
        if time.monotonic() > deadline:
            raise E2EError(f"timed out waiting for {what}" +
                           (f" (last error: {last_error})" if last_error else ""))
        time.sleep(interval)


class Shot:
    """A screenshot of a window's client area."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise E2EError(f"pixel ({x}, {y}) outside the {self.width}x{self.height} shot")
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    # What the player sees of the game.

    def board(self, hidden=()):
        """The board as drawn: {(row, column): 0 free (grey) or 1 occupied
        (cream)}; a cell painted in neither colour raises. Cells in `hidden`
        (covered by something else) are left out."""
        cells = {}
        for r in range(1, 11):
            for c in range(1, 11):
                if (r, c) in hidden:
                    continue
                colour = self.pixel(BOARD_LEFT + (c - 1) * STEP + STEP // 2,
                                    (r - 1) * STEP + STEP // 2)
                if colour == GREY:
                    cells[(r, c)] = 0
                elif colour == CREAM:
                    cells[(r, c)] = 1
                else:
                    raise E2EError(f"board cell {r},{c} shows {colour}")
        return cells

    def board_painted(self, hidden=()):
        try:
            self.board(hidden)
            return True
        except E2EError:
            return False

    def occupied(self, hidden=()):
        return {cell for cell, v in self.board(hidden).items() if v == 1}

    def figure_at(self, left, top):
        """The 3x3 figure drawn in aqua with the figure image at (left, top),
        as nine digits."""
        return "".join(
            "1" if self.pixel(left + (b - 1) * STEP + STEP // 2,
                              top + (a - 1) * STEP + STEP // 2) == AQUA else "0"
            for a in range(1, 4) for b in range(1, 4))

    def tray_figure(self):
        return self.figure_at(*TRAY)

    def preview_figure(self):
        left, top = PREVIEW
        return "".join(
            "1" if self.pixel(left + (b - 1) * 10 + 5, top + (a - 1) * 10 + 5) == RED else "0"
            for a in range(1, 4) for b in range(1, 4))

    def count(self, colour, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        n = 0
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.data[(y * self.width) * 3:((y + 1) * self.width) * 3]
            for x in range(max(0, x0), min(self.width, x1)):
                if tuple(row[x * 3:x * 3 + 3]) == colour:
                    n += 1
        return n


def parse_ppm(raw):
    """A binary PPM (P6, maxval 255) as a Shot."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        if raw[pos:pos + 1] == b"#":
            pos = raw.index(b"\n", pos) + 1
            continue
        end = pos
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[pos:end])
        pos = end
    pos += 1  # the one whitespace byte after maxval
    if fields[0] != b"P6" or fields[3] != b"255":
        raise E2EError(f"unexpected screenshot format {fields[0]!r} {fields[3]!r}")
    width, height = int(fields[1]), int(fields[2])
    data = raw[pos:pos + width * height * 3]
    if len(data) != width * height * 3:
        raise E2EError("short screenshot")
    return Shot(width, height, data)


class Display:
    """Xvfb on a free display number with openbox on it; stopped by process id."""

    def __init__(self, workdir, screen="1024x768", window_manager=None):
        self.workdir = workdir
        self.screen = screen  # width x height of the X screen
        # The window manager's command line; openbox when not given.
        self.window_manager = window_manager or ["openbox", "--sm-disable"]
        self.xvfb = None
        self.wm = None
        self.env = None

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb_log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self.xvfb_log, stderr=subprocess.STDOUT,
            preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                os.close(read_end)
                raise E2EError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.number = int(number.strip())

        home = os.path.join(self.workdir, "home")
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "DISPLAY": f":{self.number}",
            "LANG": "C.UTF-8",
        }
        # A sanitizer build of the game (tools/sanitize) keeps its settings
        # and suppression files; the tests' own locales stay found.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LOCPATH"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self.wm_log = open(os.path.join(self.workdir, "openbox.log"), "wb")
        command = list(self.window_manager)
        ready = os.path.join(self.workdir, "window-manager-ready")
        if command[0] == "openbox":
            # openbox names itself on the root window before it has taken
            # over the windows already there, and a window that asks to be
            # mapped in between is never managed (nor shown). It runs the
            # --startup command once it is running.
            command += ["--startup", "touch " + shlex.quote(ready)]
        self.wm = subprocess.Popen(command, env=self.env,
                                   stdout=self.wm_log, stderr=subprocess.STDOUT,
                                   preexec_fn=_die_with_parent)
        ended = lambda: self.wm.poll() is not None
        if command[0] == "openbox":
            wait_for("openbox", lambda: os.path.exists(ready) or ended(), timeout=START_WAIT)
        else:
            # Another window manager is ready once it has named itself on
            # the root window.
            wait_for("the window manager", lambda: ended() or "window id" in run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False),
                timeout=START_WAIT)
        if ended():
            raise E2EError(f"{command[0]} ended at start ({self.wm.returncode})")

    def stop(self):
        for proc in (self.wm, self.xvfb):
            stop_process(proc)
        for log in (getattr(self, "wm_log", None), getattr(self, "xvfb_log", None)):
            if log:
                log.close()


class Game:
    """The program running in its working directory on a Display."""

    def __init__(self, display, cwd):
        self.display = display
        self.cwd = cwd
        self.proc = None
        self.window = None
        self.last_press = None  # the screen point of the last click
        self.log_path = os.path.join(display.workdir, "game.log")

    def start(self, prefix=(), program=None):
        """Starts the program (or another copy of it), after the command words
        in prefix (setpriv, prlimit, ...) when given, and waits for its window."""
        env = dict(self.display.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        # No sound server: the game must stay quiet and carry on without one.
        env["PULSE_SERVER"] = "unix:" + os.path.join(self.display.workdir, "no-sound-server")
        self.env = env
        self.log = open(self.log_path, "ab")
        self.proc = subprocess.Popen([*prefix, program or PROGRAM], cwd=self.cwd, env=env,
                                     stdout=self.log,
                                     stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        self.window = wait_for("the main window", lambda: self.find_window(MAIN_TITLE),
                               timeout=START_WAIT)
        self.origin = self.client_origin()
        return self

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def x(self, *args, check=True):
        return run(list(args), self.display.env, check=check)

    def find_window(self, title):
        """A mapped top-level window of this process with exactly this title."""
        if self.proc.poll() is not None:
            raise E2EError(f"the game exited ({self.proc.returncode}):\n{self.log_text()}")
        out = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid),
                     "--name", "^" + re.escape(title) + "$", check=False)
        ids = [int(w) for w in out.split()]
        for wid in ids:
            if self.title(wid) == title:
                return wid
        return None

    def title(self, wid):
        out = self.x("xprop", "-id", str(wid), "_NET_WM_NAME", check=False)
        m = re.search(r'= "(.*)"', out)
        return m.group(1) if m else None

    def geometry(self, wid):
        """(absolute left, absolute top, width, height) of a window's client area."""
        out = self.x("xwininfo", "-id", str(wid))
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(re.escape(key) + r":\s+(-?\d+)", out)
            if not m:
                raise E2EError(f"xwininfo gave no {key}")
            values[key] = int(m.group(1))
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def frame_extents(self, wid):
        out = self.x("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS")
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        if not m:
            raise E2EError(f"no frame extents: {out}")
        return tuple(int(v) for v in m.groups())  # left, right, top, bottom

    def size_hints(self, wid):
        return self.x("xprop", "-id", str(wid), "WM_NORMAL_HINTS")

    def client_origin(self):
        left, top, _, _ = self.geometry(self.window)
        return left, top

    def screen_point(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def shot(self, wid=None):
        raw = subprocess.run(
            ["import", "-silent", "-window", str(wid or self.window), "-depth", "8", "ppm:-"],
            env=self.display.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            timeout=10, check=True).stdout
        return parse_ppm(raw)

    def wait_shot(self, what, test, timeout=WAIT):
        """The first screenshot for which test(shot) holds."""
        def probe():
            s = self.shot()
            return s if test(s) else None
        return wait_for(what, probe, timeout)

    # Input, in client coordinates of the main window.

    def click(self, x, y):
        sx, sy = self.screen_point(x, y)
        self.last_press = (sx, sy)
        self.x("xdotool", "mousemove", str(sx), str(sy), "sleep", "0.1", "click", "1")

    def drag_figure(self, left, top, figure, steps=8):
        """Presses on the figure image in the tray (on its cell [1,1]) and moves
        the pointer in steps until the image, showing `figure`, stands with its
        top-left at client (left, top); the button stays down."""
        start = self.screen_point(TRAY[0] + GRAB[0], TRAY[1] + GRAB[1])
        end = self.screen_point(left + GRAB[0], top + GRAB[1])
        args = ["xdotool", "mousemove", str(start[0]), str(start[1]),
                "sleep", "0.05", "mousedown", "1", "sleep", "0.05"]
        for i in range(1, steps + 1):
            px = start[0] + (end[0] - start[0]) * i // steps
            py = start[1] + (end[1] - start[1]) * i // steps
            args += ["mousemove", str(px), str(py), "sleep", "0.04"]
        self.x(*args)
        self.wait_shot(f"the figure image at ({left}, {top})",
                       lambda s: s.figure_at(left, top) == figure)

    def type_text(self, text):
        self.x("xdotool", "type", "--delay", "30", text)

    def window_state(self):
        return self.x("xprop", "-id", str(self.window), "_NET_WM_STATE")

    def release(self):
        self.x("xdotool", "mouseup", "1")

    def park_pointer(self):
        """Moves the pointer off the window so it hides nothing in screenshots."""
        self.x("xdotool", "mousemove", "2", "2")

    # Boxes and closing.

    def wait_box(self):
        return wait_for("an error box titled " + BOX_TITLE, lambda: self.find_window(BOX_TITLE))

    def box_text(self, box):
        """The message of a box, as the player selects it: a triple click on
        its first line selects the paragraph whole, and X puts the selection
        on PRIMARY."""
        # The first line is the topmost row of dark pixels right of the icon
        # (the buttons are below the text).
        shot = self.shot(box)
        columns = range(BOX_TEXT_LEFT, shot.width - 8)
        inked = [y for y in range(shot.height)
                 if any(sum(shot.pixel(x, y)) < 300 for x in columns)]
        if not inked:
            raise E2EError("the box shows no text")
        top = bottom = inked[0]
        while bottom + 1 in inked:
            bottom += 1
        y = (top + bottom) // 2
        x = next(x for x in columns if sum(shot.pixel(x, y)) < 300)
        left, top_edge, _, _ = self.geometry(box)
        return self.select_text(box, left + x, top_edge + y)

    def field_text(self, x, y):
        """The text of an edit box at client (x, y), selected whole by a triple
        click (an empty box has nothing to select, and is not waited for)."""
        return self.select_text(self.window, *self.screen_point(x, y))

    def select_text(self, wid, x, y):
        """What a triple click at screen point (x, y) of window wid selects.
        Ctrl+C then copies the selection to CLIPBOARD; the game takes the key
        only after the clicks before it, so once CLIPBOARD has left a marker
        PRIMARY holds the triple click's selection, and the two agree."""
        # Qt takes a press within the double-click time and distance of the
        # last one for a double click, so a triple click where the last one
        # ended (the same text in the next box, say) would start as a double
        # click and end on a word: this one starts a little way off.
        if self.last_press and max(abs(x - self.last_press[0]), abs(y - self.last_press[1])) <= 8:
            x += 12
        self.last_press = (x, y)
        marker = f"(nothing copied {time.monotonic()})"
        # xclip serves the marker in the foreground until the game takes the
        # selection over.
        holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                  env=self.display.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        holder.stdin.write(marker.encode())
        holder.stdin.close()
        try:
            wait_for("the marker on CLIPBOARD", lambda: self.selection("clipboard") == marker)
            self.x("xdotool", "windowactivate", "--sync", str(wid), check=False)
            self.x("xdotool", "mousemove", str(x), str(y),
                   "click", "--repeat", "3", "--delay", "60", "1", "key", "ctrl+c")

            def copy():
                text = self.selection("clipboard")
                return text if text != marker else None
            copied = wait_for("the selection copied to CLIPBOARD", copy)
        finally:
            stop_process(holder)
        selected = self.selection()
        if selected != copied:
            raise E2EError(f"PRIMARY holds {selected!r}, the copy {copied!r}")
        return selected

    def selection(self, name="primary"):
        return self.x("xclip", "-o", "-selection", name, check=False)

    def dismiss_box(self, box):
        # The box takes the keyboard focus as it opens; Return presses its OK.
        self.x("xdotool", "windowactivate", "--sync", str(box), check=False)
        self.x("xdotool", "key", "Return")
        wait_for("the error box to go", lambda: not self.find_window(BOX_TITLE))

    def request_close(self):
        """The window manager's close: the game's close handler runs."""
        self.x("wmctrl", "-i", "-c", hex(self.window))

    def close(self):
        """Closes the window and waits for the program to end; its exit code."""
        self.request_close()
        try:
            return self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise E2EError("the game did not end after its window was closed")

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        """Cleanup after a failure only: a killed game saves nothing."""
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if getattr(self, "log", None):
            self.log.close()


class Scenario(unittest.TestCase):
    """A fresh working directory and display for every test."""

    # The X screen's size; a scenario class may ask for another.
    SCREEN = "1024x768"
    # The window manager's command line (openbox when None).
    WINDOW_MANAGER = None

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tessarin-e2e-")
        self.workdir = os.path.join(self.tmp, "work")
        os.makedirs(self.workdir)
        self.display = Display(self.tmp, self.SCREEN, self.WINDOW_MANAGER)
        self.games = []
        self.started = time.monotonic()
        try:
            self.display.start()
        except Exception:
            self.display.stop()
            shutil.rmtree(self.tmp, ignore_errors=True)
            raise

    def tearDown(self):
        failed = self._outcome_failed()
        for game in self.games:
            if failed:
                print(f"--- game output ({game.cwd}) ---\n{game.log_text()}")
            game.stop()
        self.display.stop()
        print(f"[{self.id().split('.')[-1]}: {time.monotonic() - self.started:.1f} s]")
        if failed:
            print(f"(working directory kept: {self.tmp})")
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def _outcome_failed(self):
        outcome = getattr(self, "_outcome", None)
        if outcome is None:
            return False
        result = getattr(outcome, "result", None)
        if result is not None and hasattr(result, "failures"):
            mine = [t for t, _ in result.failures + result.errors if t is self]
            return bool(mine)
        errors = getattr(outcome, "errors", [])
        return any(exc for _, exc in errors)

    # The working directory.

    def with_data(self, settings=None):
        """Copies mms/ into the working directory, with set.ini when given."""
        mms = os.path.join(self.workdir, "mms")
        shutil.copytree(DATA_DIR, mms)
        for name in os.listdir(mms):
            if name.startswith("set.ini"):
                os.remove(os.path.join(mms, name))
        if settings is not None:
            with open(os.path.join(mms, "set.ini"), "w", newline="") as f:
                f.write(settings)

    def path(self, *parts):
        return os.path.join(self.workdir, *parts)

    def read(self, *parts):
        with open(self.path(*parts), encoding="ascii") as f:
            return f.read()

    def saved(self):
        """The saved game's five keys, in file order, checked for form."""
        pairs = parse_settings(self.read("mms", "set.ini"))
        self.assertEqual([k for k, _ in pairs], ["dot1", "dot2", "dot4", "dot5", "dot6"],
                         "the saved file holds exactly the five keys, in order")
        values = dict(pairs)
        self.assertRegex(values["dot4"], r"^[01]{100}$")
        self.assertRegex(values["dot5"], r"^[01]{9}$")
        self.assertRegex(values["dot6"], r"^[01]{9}$")
        return {
            "record": int(unb64(values["dot1"])),
            "score": int(unb64(values["dot2"])),
            "board": values["dot4"],
            "fig": values["dot5"],
            "fig2": values["dot6"],
        }

    def start_game(self):
        game = Game(self.display, self.workdir)
        self.games.append(game)
        return game.start()

    def assertClosesCleanly(self, game):
        self.assertIsNone(game.find_window(BOX_TITLE), "no error box is open before the close")
        code = game.close()
        self.assertEqual(code, 0, "the game ends normally after its window is closed\n" +
                         game.log_text())


BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibleScenario(Scenario):
    """A Scenario with a session bus of its own and the accessibility bus on
    it (at-spi-bus-launcher, which starts at-spi2-registryd), as a desktop
    session has them; start_orca() adds the screen reader."""

    def setUp(self):
        super().setUp()
        self.children = []
        try:
            self.start_buses()
        except Exception:
            self.stop_children()
            super().tearDown()
            raise

    def tearDown(self):
        self.stop_children()
        lock = getattr(self, "orca_lock", None)
        if lock:
            lock.close()
        super().tearDown()

    def spawn(self, args, env, log_name, stdout=None):
        log = open(os.path.join(self.tmp, log_name), "wb")
        proc = subprocess.Popen(args, env=env, stdout=stdout or log, stderr=log,
                                preexec_fn=_die_with_parent)
        self.children.append((proc, log))
        return proc

    def stop_children(self):
        for proc, log in reversed(self.children):
            stop_process(proc)
            if proc.stdout:
                proc.stdout.close()
            log.close()
        self.children = []

    def start_buses(self):
        env = self.display.env
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "bus")
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                          "--address=unix:path=" + socket], env, "session-bus.log",
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise E2EError("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility bus, on demand of the first program that asks
        # the session bus for it; started now so that the game finds it.
        self.spawn([BUS_LAUNCHER, "--launch-immediately"], env, "a11y-bus.log")
        # Settings of the desktop (Orca's and GTK's) in memory, not in dconf.
        env["GSETTINGS_BACKEND"] = "memory"

    def start_orca(self, started="Screen reader on."):
        """Debian's Orca on this session's buses, its speech written to its
        debug log (orca_speech() reads it). No speech server: with speech on
        and none to be found, Orca still logs every utterance. `started` is
        what Orca says as it starts, in the session's language."""
        prefs = os.path.join(self.tmp, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        settings = {
            "general": {"enableSpeech": True, "speechServerFactory": "",
                        "enableKeyEcho": True},
            "profiles": {"default": {"profile": ["Default", "default"],
                                     "pronunciations": {}, "keybindings": {}}},
            "pronunciations": {}, "keybindings": {},
        }
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump(settings, f)
        # Orca runs this file of the user's at start. Its debug log is written
        # in blocks; line by line, each utterance is in the file as it is said.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.debug\n"
                    "if orca.debug.debugFile:\n"
                    "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        self.orca_log = os.path.join(self.tmp, "orca-debug.log")
        # Orca runs once per user: a second one refuses to start, and
        # "--replace" would kill the Orca of any scenario running meanwhile
        # (a test run beside this one). Scenarios take turns on a lock of
        # the user's, held until their Orca has stopped.
        self.orca_lock = open(os.path.join(tempfile.gettempdir(),
                                           f"tessarin-orca-{os.getuid()}.lock"), "w")

        def locked():
            try:
                fcntl.flock(self.orca_lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False
        wait_for("the other scenarios' Orca to end", locked, timeout=900, interval=0.5)
        wait_for("no other Orca of this user", lambda: subprocess.run(
            ["pgrep", "-u", str(os.getuid()), "-x", "orca"],
            stdout=subprocess.DEVNULL).returncode == 1, timeout=120, interval=0.5)
        self.spawn(["orca", "-u", prefs, "--debug-file=" + self.orca_log],
                   self.display.env, "orca.log")
        wait_for("Orca to start", lambda: started in self.orca_speech(), timeout=60)

    def orca_speech(self):
        """Every utterance Orca has logged so far, in order."""
        try:
            with open(self.orca_log, "rb") as f:
                text = f.read().decode(errors="replace")
        except OSError:
            return []
        return [m.group(1) for m in SPEECH_LINE.finditer(text)]


# "HH:MM:SS.ffffff - SPEECH OUTPUT: 'words'" and then Orca's voice settings.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{[^\n]*\})?$", re.M)


def run_scenarios(argv):
    """Command line: --program PATH --data DIR [--needs TOOL]... [unittest
    arguments]. A scenario whose optional tool is missing skips (exit 77)."""
    global PROGRAM, DATA_DIR
    rest = [argv[0]]
    i = 1
    while i < len(argv):
        if argv[i] == "--needs":
            if shutil.which(argv[i + 1]) is None:
                print(f"{argv[i + 1]} is not installed: skipped")
                raise SystemExit(77)
            i += 2
        elif argv[i] == "--program":
            PROGRAM = os.path.abspath(argv[i + 1])
            i += 2
        elif argv[i] == "--data":
            DATA_DIR = os.path.abspath(argv[i + 1])
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    if not PROGRAM or not DATA_DIR:
        raise SystemExit("usage: --program PATH --data DIR [tests]")
    for tool in ("Xvfb", "openbox", "xdotool", "wmctrl", "xwininfo", "xprop", "import", "xclip"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is missing: install the packages of tools/deps/e2e.txt")
    if not os.access(PROGRAM, os.X_OK):
        raise SystemExit(f"{PROGRAM} is not built")
    return rest
