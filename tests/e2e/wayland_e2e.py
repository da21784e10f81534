# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on real Wayland compositors, started headless by the test itself.

sway (wlroots) runs with its headless backend and the pixman renderer, no
input devices and a private XDG_RUNTIME_DIR; XWayland comes with it. grim
takes screenshots, wtype types, and the pointer is tessarin-pointer (built
from tests/wayland/), a virtual pointer of our own: sway sends no pointer to
clients when it has no input device. swaymsg reads the layout and forces
sizes (full screen, tiling) and output scales.

sway will not run as root: under root the compositor, the game and every
tool run as the unprivileged user nobody (setpriv), in folders that user
owns. XWayland lets in only clients of sway's own user, so this also keeps
the XWayland runs honest.

weston (with its debug protocol, whose scene graph gives each surface's
size) and mutter (headless, with XWayland) are each started once for a
start of the game.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import E2EError, wait_for

# Set by run_scenarios() from the command line.
POINTER = None

OUTPUT = (1280, 1024)  # the headless output's mode
USER = 65534  # nobody: who runs everything when the tests run as root

# The client area where the platform reports no frame, and the outer size.
DESIGN_CLIENT = (711, 513)
OUTER = e2e.OUTER_SIZE
GRAB = (36, 36)  # where drags take hold of the figure image


def as_user():
    """The command words that run a program as the unprivileged user, or none
    when the tests do not run as root."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups"]


def give_to_user(path):
    """Hands a folder tree to the unprivileged user (when running as root)."""
    if os.geteuid() != 0:
        return
    for root, dirs, files in os.walk(path):
        os.chown(root, USER, USER)
        for name in files:
            os.chown(os.path.join(root, name), USER, USER)


def missing_tools(*tools):
    """The first of `tools` that is not installed, or None."""
    for tool in tools:
        if shutil.which(tool) is None:
            return tool
    if os.geteuid() == 0 and shutil.which("setpriv") is None:
        return "setpriv"
    return None


def skip(reason):
    """Skips the scenario with one line saying why."""
    print(f"skipped: {reason}", flush=True)
    raise unittest.SkipTest(reason)


class Compositor:
    """A compositor process with its own runtime folder and log."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.runtime = os.path.join(workdir, "runtime")
        self.home = os.path.join(workdir, "home")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        os.makedirs(self.home, exist_ok=True)
        os.chmod(workdir, 0o755)
        self.proc = None
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "LANG": "C.UTF-8",
        }

    def spawn(self, args, log_name, env=None):
        give_to_user(self.workdir)
        self.log = open(os.path.join(self.workdir, log_name), "wb")
        # A process group of its own: stop() ends the compositor with what it
        # started (dbus-run-session leaves mutter running otherwise).
        self.proc = subprocess.Popen([*as_user(), *args], env=env or self.env,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True,
                                     preexec_fn=e2e._die_with_parent)

    def wait_socket(self, name=None):
        """The Wayland socket's name once the compositor listens on it."""
        def probe():
            if self.proc.poll() is not None:
                raise E2EError(f"the compositor exited ({self.proc.returncode}):\n"
                               f"{self.log_text()}")
            names = sorted(n for n in os.listdir(self.runtime)
                           if n.startswith("wayland-") and not n.endswith(".lock"))
            if name:
                return name if name in names else None
            return names[0] if names else None
        self.socket = wait_for("the Wayland socket", probe, timeout=20)
        self.env["WAYLAND_DISPLAY"] = self.socket
        return self.socket

    def log_text(self):
        try:
            with open(os.path.join(self.workdir, self.log.name), "rb") as f:
                return f.read().decode(errors="replace")[-4000:]
        except OSError:
            return ""

    def run(self, args, timeout=10, check=True, env=None):
        return e2e.run([*as_user(), *args], env or self.env, timeout=timeout, check=check)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
            except ProcessLookupError:
                pass
        if self.proc is not None:
            # Whatever of the group outlived its leader.
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if getattr(self, "log", None):
            self.log.close()


class Sway(Compositor):
    """sway, headless, with XWayland."""

    def start(self):
        config = os.path.join(self.workdir, "sway.conf")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {OUTPUT[0]}x{OUTPUT[1]} position 0 0\n"
                    "xwayland enable\n"
                    "focus_on_window_activation focus\n")
        env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        self.spawn(["sway", "--config", config], "sway.log", env)
        self.wait_socket()
        wait_for("sway's IPC", lambda: self.ipc_socket(), timeout=20)
        self.x_display = self.ask_x_display()
        self.env["DISPLAY"] = self.x_display
        # A keyboard for the session's whole life: with none the seat offers
        # clients no keyboard, and a client that binds one only when wtype's
        # short-lived device appears misses the keys it sends.
        self.keyboard = subprocess.Popen([*as_user(), "wtype", "-s", "3600000"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=e2e._die_with_parent)
        wait_for("the session's keyboard", lambda: any(
            d["type"] == "keyboard" for seat in
            json.loads(self.run(["swaymsg", "--raw", "-t", "get_seats"]))
            for d in seat["devices"]))
        return self

    def stop(self):
        e2e.stop_process(getattr(self, "keyboard", None))
        super().stop()

    def ipc_socket(self):
        names = [n for n in os.listdir(self.runtime) if n.startswith("sway-ipc.")]
        if names:
            self.env["SWAYSOCK"] = os.path.join(self.runtime, names[0])
            return True
        return False

    def ask_x_display(self):
        """The X display of sway's XWayland, as sway tells its own children."""
        answer = os.path.join(self.workdir, "x-display")
        self.msg("exec", f"echo $DISPLAY > {answer}")
        def read():
            with open(answer) as f:
                return f.read().strip()
        return wait_for("sway's X display", lambda: os.path.exists(answer) and read(),
                        timeout=10)

    def msg(self, *args):
        out = self.run(["swaymsg", "--raw", *args])
        result = json.loads(out)
        if isinstance(result, list) and not all(r.get("success") for r in result):
            raise E2EError(f"swaymsg {' '.join(args)}: {out}")
        return result

    def windows(self):
        """Every window of the layout: pid, shell, title, client rectangle in
        layout coordinates, fullscreen mode, floating."""
        tree = json.loads(self.run(["swaymsg", "--raw", "-t", "get_tree"]))
        found = []

        def walk(node, floating):
            if node.get("pid"):
                rect, inner = node["rect"], node["window_rect"]
                props = node.get("window_properties") or {}
                found.append({
                    "pid": node["pid"], "id": node["id"], "shell": node.get("shell"),
                    "title": node.get("name"), "class": props.get("class"),
                    "client": (rect["x"] + inner["x"], rect["y"] + inner["y"],
                               inner["width"], inner["height"]),
                    "fullscreen": node.get("fullscreen_mode", 0), "floating": floating,
                    "surface": (node["geometry"]["width"], node["geometry"]["height"]),
                })
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        walk(tree, False)
        return found

    def output_scale(self, scale):
        """The output's scale, its mode grown with it: the layout stays
        OUTPUT at every scale."""
        self.msg("output", "HEADLESS-1", "resolution",
                 f"{OUTPUT[0] * scale}x{OUTPUT[1] * scale}", "scale", str(scale))
        wait_for(f"scale {scale}", lambda: any(
            o.get("scale") == scale for o in
            json.loads(self.run(["swaymsg", "--raw", "-t", "get_outputs"]))))

    def layout_size(self):
        out = json.loads(self.run(["swaymsg", "--raw", "-t", "get_outputs"]))[0]
        return out["rect"]["width"], out["rect"]["height"]

    def shot(self, rect):
        """A screenshot of a layout rectangle (x, y, w, h), at the output's
        scale."""
        x, y, w, h = rect
        raw = subprocess.run([*as_user(), "grim", "-t", "ppm", "-g", f"{x},{y} {w}x{h}", "-"],
                             env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=10)
        if raw.returncode != 0:
            raise E2EError(f"grim failed: {raw.stderr.decode(errors='replace')}")
        return e2e.parse_ppm(raw.stdout)


class Weston(Compositor):
    """weston, headless, with its debug protocol: the scene graph names every
    surface with its size."""

    def start(self):
        self.spawn(["weston", "--debug", "--backend=headless-backend.so",
                    f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", "--use-pixman",
                    "--socket=wayland-tessarin", "--idle-time=0"], "weston.log")
        self.wait_socket("wayland-tessarin")
        return self

    def toplevel(self, title):
        """The xdg toplevel titled `title`: its surface's size and the opaque
        part of it (the client area), or None."""
        out = self.run(["timeout", "3", "weston-debug", "scene-graph"], check=False)
        m = re.search(r"role xdg_toplevel,[^\n]*top-level window '" + re.escape(title) +
                      r"'[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)"
                      r"\n\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]", out)
        if not m:
            return None
        x0, y0, x1, y1, a0, b0, a1, b1 = (int(v) for v in m.groups())
        return {"position": (x0, y0), "size": (x1 - x0, y1 - y0), "opaque": (a1 - a0, b1 - b0)}


class Mutter(Compositor):
    """mutter, headless, as GNOME's compositor, with XWayland and a session
    bus of its own."""

    def start(self):
        self.spawn(["dbus-run-session", "--", "mutter", "--headless", "--wayland",
                    "--virtual-monitor", f"{OUTPUT[0]}x{OUTPUT[1]}",
                    "--wayland-display", "wayland-tessarin"], "mutter.log")
        self.wait_socket("wayland-tessarin")
        display = wait_for("mutter's X display", lambda: re.search(
            r"Using public X11 display (:\d+)", self.log_text()), timeout=20).group(1)
        self.env["DISPLAY"] = display
        self.env["XAUTHORITY"] = wait_for("mutter's X authority", lambda: next(
            (os.path.join(self.runtime, n) for n in os.listdir(self.runtime)
             if n.startswith(".mutter-Xwaylandauth.")), None))
        return self

    def x_game(self, game):
        return XClient(self, game)


class XClient:
    """X tools on a compositor's XWayland, for one game."""

    def __init__(self, compositor, game):
        self.compositor, self.game = compositor, game

    def run(self, *args, check=True):
        return self.compositor.run(list(args), check=check)

    def find(self):
        if self.game.proc.poll() is not None:
            raise E2EError(f"the game exited ({self.game.proc.returncode}):\n"
                           f"{self.game.log_text()}")
        out = self.run("xdotool", "search", "--onlyvisible", "--name",
                       "^" + re.escape(e2e.MAIN_TITLE) + "$", check=False)
        ids = [int(w) for w in out.split()]
        return ids[0] if ids else None

    def geometry(self, wid):
        out = self.run("xwininfo", "-id", str(wid))
        values = [int(re.search(key + r":\s+(-?\d+)", out).group(1)) for key in
                  ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return tuple(values)

    def shot(self, wid):
        raw = subprocess.run([*as_user(), "import", "-silent", "-window", str(wid), "-depth",
                              "8", "ppm:-"], env=self.compositor.env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=10, check=True).stdout
        return e2e.parse_ppm(raw)

    def frame_extents(self, wid):
        out = self.run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None


class Pointer:
    """tessarin-pointer on a compositor: absolute moves and the left button,
    each taken in by the compositor before the next."""

    def __init__(self, compositor):
        self.compositor = compositor
        self.proc = subprocess.Popen([*as_user(), POINTER], env=compositor.env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True,
                                     preexec_fn=e2e._die_with_parent)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if answer.strip() != "ok":
            raise E2EError(f"tessarin-pointer: {line}: {self.proc.stderr.read()}")

    def move(self, x, y):
        w, h = self.compositor.layout_size()
        self.at = f"move {int(x)} {int(y)} {w} {h}"
        self.send(self.at)

    def down(self):
        self.send("down")

    def up(self):
        self.send("up")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class WaylandGame:
    """The program on a compositor, natively (QT_QPA_PLATFORM=wayland) or as
    it starts by default in a Wayland session (through XWayland)."""

    def __init__(self, compositor, cwd, native):
        self.compositor = compositor
        self.cwd = cwd
        self.native = native
        self.proc = None
        self.log_path = os.path.join(cwd, "..", "game.log")

    def start(self, extra_env=None, wait=True):
        env = dict(self.compositor.env, XDG_SESSION_TYPE="wayland")
        env["PULSE_SERVER"] = "unix:" + os.path.join(self.compositor.workdir, "no-sound-server")
        if self.native:
            env["QT_QPA_PLATFORM"] = "wayland"
        env.update(extra_env or {})
        self.env = env
        give_to_user(self.cwd)
        self.log = open(self.log_path, "ab")
        self.proc = subprocess.Popen([*as_user(), e2e.PROGRAM], cwd=self.cwd, env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     preexec_fn=e2e._die_with_parent)
        if wait:
            self.window = wait_for("the main window", self.find_window)
        return self

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def find_window(self, title=e2e.MAIN_TITLE):
        if self.proc.poll() is not None:
            raise E2EError(f"the game exited ({self.proc.returncode}):\n{self.log_text()}")
        for w in self.compositor.windows():
            if w["pid"] == self.proc.pid and w["title"] == title and \
                    w["client"][2] > 0:
                return w
        return None

    def refresh(self):
        self.window = wait_for("the main window", self.find_window)
        return self.window

    def client(self):
        return self.refresh()["client"]

    def shot(self):
        return self.compositor.shot(self.client())

    def wait_shot(self, what, test, timeout=e2e.WAIT):
        def probe():
            s = self.shot()
            return s if test(s) else None
        return wait_for(what, probe, timeout)

    def point(self, x, y):
        left, top, _, _ = self.client()
        return left + x, top + y

    def click(self, pointer, x, y):
        pointer.move(*self.point(x, y))
        pointer.down()
        pointer.up()
        park(pointer)

    def drag_figure(self, pointer, left, top, figure, steps=8):
        """Presses on the figure image in the tray and moves the pointer in
        steps until the image shows `figure` with its top-left at (left, top);
        the button stays down. The compositor draws the pointer into its
        screenshots: it takes hold low and right in cell [1,1], clear of the
        cells' middles that the shots read."""
        start = self.point(e2e.TRAY[0] + GRAB[0], e2e.TRAY[1] + GRAB[1])
        end = self.point(left + GRAB[0], top + GRAB[1])
        pointer.move(*start)
        pointer.down()
        for i in range(1, steps + 1):
            pointer.move(start[0] + (end[0] - start[0]) * i // steps,
                         start[1] + (end[1] - start[1]) * i // steps)
        self.wait_shot(f"the figure image at ({left}, {top})",
                       lambda s: s.figure_at(left, top) == figure)

    def keys(self, *names):
        args = []
        for name in names:
            args += ["-k", name]
        self.compositor.run(["wtype", *args])

    def close(self):
        """The compositor's close (swaymsg kill): the game's close handler runs
        and saves; waits for the program to end and returns its status."""
        self.compositor.msg(f"[pid={self.proc.pid}]", "kill")
        try:
            return self.proc.wait(timeout=e2e.WAIT)
        except subprocess.TimeoutExpired:
            raise E2EError("the game did not end after its window was closed")

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if getattr(self, "log", None):
            self.log.close()


def park(pointer):
    """The pointer out of the way of the screenshots: the layout's corner."""
    pointer.move(0, 0)


def fine_detail(shot, box):
    """In a screenshot taken at scale 2, the share of the 2 x 2 pixel blocks
    in `box` (x0, y0, x1, y1, even) that are not of one colour: a window drawn
    at the output's scale has detail finer than a layout pixel (its text
    above all); one drawn at scale 1 and enlarged by the compositor has none."""
    x0, y0, x1, y1 = box
    mixed = total = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            block = {shot.pixel(x, y), shot.pixel(x + 1, y), shot.pixel(x, y + 1),
                     shot.pixel(x + 1, y + 1)}
            total += 1
            mixed += len(block) > 1
    return mixed / total


def run_scenarios(argv):
    """Command line: --program PATH --data DIR --pointer PATH [unittest
    arguments]; an empty --pointer when tessarin-pointer is not built. The X
    scenarios' check for their X tools is left out: each of these checks its
    own tools and skips."""
    global POINTER
    rest = [argv[0]]
    i = 1
    while i < len(argv):
        if argv[i] in ("--program", "--data", "--pointer") and i + 1 < len(argv):
            value = os.path.abspath(argv[i + 1]) if argv[i + 1] else ""
            if argv[i] == "--program":
                e2e.PROGRAM = value
            elif argv[i] == "--data":
                e2e.DATA_DIR = value
            else:
                POINTER = value
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    if not e2e.PROGRAM or not e2e.DATA_DIR:
        raise SystemExit("usage: --program PATH --data DIR --pointer PATH [tests]")
    return rest
