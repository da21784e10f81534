# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets from the game, over AT-SPI: the names of the
controls and of what the board and the figures show, and the announcement of
a new score after a placement.

Each scenario starts a session bus of its own and the accessibility bus on it
(at-spi-bus-launcher, which starts at-spi2-registryd), runs the game with
Qt's AT-SPI bridge switched on, and reads it with pyatspi, as Orca would.
"""

import json
import os
import queue
import shutil
import subprocess
import sys
import threading
import time
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text

CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_client.py")

FIG_CORNER = "110100000"  # XX. / X.. / ...
ROW = "111000000"  # XXX / ... / ...
# The corner figure with its image's top-left at client (160, 105) covers
# board rows 3, 3, 4 and columns 4, 5, 4 (as in test_play.py).
DROP = (160, 105)
DROP_CELLS = {(3, 4), (3, 5), (4, 4)}
OCCUPIED = {(1, 1), (1, 2), (2, 1), (5, 6), (10, 10)}


def pyatspi_python():
    """A Python that has pyatspi: the system's, where Debian installs it."""
    for candidate in ("/usr/bin/python3", sys.executable):
        if candidate and os.access(candidate, os.X_OK) and subprocess.run(
                [candidate, "-c", "import pyatspi"], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL).returncode == 0:
            return candidate
    raise SystemExit("python3-pyatspi is missing: install the packages of tools/deps/e2e.txt")


class LineReader:
    """The lines a child prints, gathered by a thread."""

    def __init__(self, proc):
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, args=(proc.stdout,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            self.lines.put(raw.decode(errors="replace").rstrip("\n"))

    def wait_for(self, what, test, timeout=e2e.WAIT):
        """The first line (old or new) for which test(line) holds."""
        for line in self.seen:
            if test(line):
                return line
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise e2e.E2EError(f"timed out waiting for {what}; seen:\n" +
                                   "\n".join(self.seen))
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            self.seen.append(line)
            if test(line):
                return line

    def drain(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                self.seen.append(self.lines.get(timeout=max(0.0, end - time.monotonic())))
            except queue.Empty:
                pass


class ScreenReader(e2e.AccessibleScenario):

    def setUp(self):
        super().setUp()
        # Qt's AT-SPI bridge without a screen reader registered as running.
        self.display.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.python = pyatspi_python()

    def client(self, *args, timeout=30):
        result = subprocess.run([self.python, CLIENT, *args], env=self.display.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout)
        if result.returncode != 0:
            raise e2e.E2EError(f"atspi_client {' '.join(args)} failed:\n" +
                               result.stderr.decode(errors="replace"))
        return result.stdout.decode()

    def tree(self, game):
        return json.loads(self.client("tree", str(game.proc.pid)))

    def node(self, nodes, name, role=None):
        matching = [n for n in nodes if n["name"] == name and (role is None or n["role"] == role)]
        self.assertTrue(matching, f"no node named {name!r} ({role}) in\n" +
                        "\n".join(f"{n['role']}: {n['name']}" for n in nodes))
        return matching[0]

    def test_names_then_a_scoring_placement_is_announced(self):
        self.with_data(settings_text(dot1=b64("20"), dot2=b64("7"), dot4=board_text(OCCUPIED),
                                     dot5=FIG_CORNER, dot6=ROW))
        # The event listener is registered before the game starts: Qt's
        # bridge reads the registered listeners as it starts and sends only
        # their events, so none of the game's events is missed.
        watcher = self.spawn([self.python, CLIENT, "watch", "0"], self.display.env,
                             "watch.log", stdout=subprocess.PIPE)
        events = LineReader(watcher)
        events.wait_for("the event listener", lambda line: line == "ready", timeout=30)
        game = self.start_game()
        game.wait_shot("the saved board", lambda s: s.board_painted())
        nodes = self.tree(game)

        # The pictures that take clicks are buttons a screen reader can press.
        for name in ("Refresh: next figure for 5 points", "New game", "Help"):
            node = self.node(nodes, name, "push button")
            self.assertIn("Press", node["actions"])
            self.assertTrue(node["description"], name + " is described")
        # What the board and the figures show, in words.
        board = self.node(nodes, "Board, 10 by 10, 5 cells filled", "image")
        # What it said last is its description: at the start, the figures
        # and the keys.
        self.assertTrue(board["description"].startswith(
            "Figure: 3 cells: top row left and middle; middle row left. Next: 3 cells: top row "
            "left, middle and right. Arrows move the figure"), board["description"])
        self.node(nodes, "Figure to place: 3 cells: top row left and middle; middle row left",
                  "image")
        self.node(nodes, "Next figure: 3 cells: top row left, middle and right", "image")
        # The values with their captions; the check boxes by their captions.
        for name in ("Score: 7", "Record: 20", "Level: 0 of 12"):
            self.node(nodes, name, "label")
        for name in ("Stay On Top", "Sound effects"):
            self.node(nodes, name, "check box")
        # The panels are there, out of sight, with their controls named. The
        # panels' controls are made a moment after the first frame, and the
        # tree may be read while the reader has met only some of them: read
        # again until every one is in it.
        panel_names = ("You LOST!", "Your name", "START", "Close", "English", "Ukrainian",
                       "How to play")

        def panel_controls_in(nodes):
            names = [n["name"] for n in nodes]
            return all(name in names for name in panel_names) and names.count("Your name") == 2
        deadline = time.monotonic() + e2e.WAIT
        while not panel_controls_in(nodes) and time.monotonic() < deadline:
            time.sleep(0.2)
            nodes = self.tree(game)
        for name in panel_names:
            self.node(nodes, name)
        self.assertEqual(len([n for n in nodes if n["name"] == "Your name"]), 2,
                         "the name prompt and the name box")

        def event(kind, name, value=None, detail=None):
            def test(line):
                if not line.startswith("{"):
                    return False
                e = json.loads(line)
                return (e.get("pid") == game.proc.pid and e.get("type") == "object:" + kind and
                        e.get("name") == name and (value is None or e.get("value") == value) and
                        (detail is None or e.get("detail") == detail))
            return test

        # The game's events reach the listener in the order it raised them:
        # "Sound effects" toggled and toggled back marks where the events of
        # the start end and those of the placement begin.
        sound = int("checked" in self.node(nodes, "Sound effects", "check box")["states"])
        for ticked in (1 - sound, sound):
            self.client("press", str(game.proc.pid), "Sound effects", "Toggle")
            events.wait_for(f"\"Sound effects\" checked {ticked}",
                            event("state-changed:checked", "Sound effects", detail=ticked))
        placement_events = len(events.seen)

        # A placement: one point, the board and the figures follow.
        game.drag_figure(*DROP, FIG_CORNER)
        game.release()
        game.wait_shot("the placed figure",
                       lambda s: s.board_painted() and s.occupied() == OCCUPIED | DROP_CELLS)

        # The new score is announced by its name; the figure to place follows.
        events.wait_for("the score's name change",
                        event("property-change:accessible-name", "Score: 8"))
        events.wait_for("the figure's name change",
                        event("property-change:accessible-name",
                              "Figure to place: 3 cells: top row left, middle and right"))
        # The level, rewritten with the same number, and the record, below
        # the score, say nothing; the value labels raise no value change (they
        # are read-only text, with nothing to step).
        events.drain(1.0)
        for line in events.seen[placement_events:]:
            if line.startswith("{"):
                e = json.loads(line)
                name = e.get("name") or ""
                self.assertFalse(name.startswith("Level:") or name.startswith("Record:"),
                                 "\n".join(events.seen[placement_events:]))
                self.assertNotEqual(e.get("type"), "object:property-change:accessible-value",
                                    "\n".join(events.seen[placement_events:]))

        # The window is a frame named by its title; the board, which holds the
        # keyboard, is focused; the panels are panes, the loss panel at rest
        # neither showing nor visible; captions and values offer no action.
        nodes = self.tree(game)
        self.node(nodes, e2e.MAIN_TITLE, "frame")
        board = self.node(nodes, "Board, 10 by 10, 8 cells filled", "image")
        self.assertIn("focused", board["states"])
        for name in ("You LOST!", "New game", "Help"):
            panel = self.node(nodes, name, "panel")
            self.assertFalse({"showing", "visible"} & set(panel["states"]), panel)
        for name in ("Score: 8", "Record: 20", "Level: 0 of 12", "Score:"):
            self.assertEqual(self.node(nodes, name, "label")["actions"], [], name)

        # Toggle on "Stay On Top" raises the window above the others, as a
        # click does.
        self.client("press", str(game.proc.pid), "Stay On Top", "Toggle")
        e2e.wait_for("the window kept above", lambda: "_NET_WM_STATE_ABOVE" in
                     game.window_state())

        # A screen reader presses the information picture: the help opens.
        self.client("press", str(game.proc.pid), "Help")
        english = None
        deadline = time.monotonic() + e2e.WAIT
        while time.monotonic() < deadline:
            nodes = self.tree(game)
            english = self.node(nodes, "English")
            if "showing" in english["states"]:
                break
            time.sleep(0.2)
        self.assertIn("showing", english["states"], "the help panel opened by the Press action")
        self.assertNotIn("enabled", english["states"], "English is shown: eng is disabled")
        self.assertIn("focused", self.node(nodes, "How to play")["states"],
                      "the help text has the keyboard")
        # Under the help nothing is run: "Stay On Top" stays ticked. The game
        # answers the tree after the press it handled before it, and after any
        # click that press would have queued.
        self.client("press", str(game.proc.pid), "Stay On Top", "Toggle")
        nodes = self.tree(game)
        self.assertIn("checked", self.node(nodes, "Stay On Top", "check box")["states"])
        self.assertIn("_NET_WM_STATE_ABOVE", game.window_state())

        self.assertClosesCleanly(game)
        self.assertEqual(self.saved()["score"], 8)


if __name__ == "__main__":
    argv = e2e.run_scenarios(sys.argv)
    for tool in ("dbus-daemon", e2e.BUS_LAUNCHER):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is missing: install the packages of tools/deps/e2e.txt")
    unittest.main(argv=argv)
