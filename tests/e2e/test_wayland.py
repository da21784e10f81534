# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on Wayland compositors: sway natively and through XWayland, one
start each under weston and mutter.

One sway session serves every check of a class; each check starts the game
in a fresh working directory."""

import os
import shutil
import sys
import tempfile
import time
import unittest

import tessarin_e2e as e2e
import wayland_e2e as wl
from tessarin_e2e import LEVEL0_FIGURES, b64, board_text, settings_text

FIG_CORNER = "110100000"  # catalogue 7: XX. / X.. / ...
COLUMN = LEVEL0_FIGURES[2]
# The corner figure dropped with its top-left at (160, 105) fills (3,4), (3,5)
# and (4,4).
DROP = (160, 105)
DROP_CELLS = {(3, 4), (3, 5), (4, 4)}
SOUND_LABEL = (536, 256, 639, 273)  # "Sound effects", right of its box
STAY_LABEL = (536, 279, 639, 296)  # "Stay On Top", right of its box
STAY_BOX = (521, 281)  # inside the check box's square
MARGIN = (3, 300)  # left of the board image: the window's own colour


def darkest(shot, box):
    x0, y0, x1, y1 = box
    return min(sum(shot.pixel(x, y)) for y in range(y0, y1) for x in range(x0, x1))


def region(shot, box):
    x0, y0, x1, y1 = box
    return [shot.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


class WaylandScenario(unittest.TestCase):
    """A compositor for the whole class, a fresh working directory per check."""

    TOOLS = ()

    @classmethod
    def setUpClass(cls):
        missing = wl.missing_tools(*cls.TOOLS)
        if missing:
            wl.skip(f"{missing} is not installed (tools/deps/e2e.txt)")
        cls.tmp = tempfile.mkdtemp(prefix="tessarin-wayland-")
        os.chmod(cls.tmp, 0o755)
        cls.compositor = cls.make_compositor(os.path.join(cls.tmp, "session"))
        try:
            cls.compositor.start()
        except Exception:
            cls.compositor.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.compositor.stop()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.started = time.monotonic()
        self.base = tempfile.mkdtemp(prefix="check-", dir=self.tmp)
        self.workdir = os.path.join(self.base, "work")
        os.makedirs(self.workdir)
        self.games = []

    def tearDown(self):
        failed = e2e.Scenario._outcome_failed(self)
        for game in self.games:
            if failed:
                print(f"--- game output ---\n{game.log_text()}")
            game.stop()
        print(f"[{self.id().split('.')[-1]}: {time.monotonic() - self.started:.1f} s]")

    def with_data(self, settings=None):
        mms = os.path.join(self.workdir, "mms")
        shutil.copytree(e2e.DATA_DIR, mms)
        for name in os.listdir(mms):
            if name.startswith("set.ini"):
                os.remove(os.path.join(mms, name))
        if settings is not None:
            with open(os.path.join(mms, "set.ini"), "w", newline="") as f:
                f.write(settings)

    def saved(self):
        with open(os.path.join(self.workdir, "mms", "set.ini"), encoding="ascii") as f:
            values = dict(e2e.parse_settings(f.read()))
        return {"record": int(e2e.unb64(values["dot1"])), "score": int(e2e.unb64(values["dot2"])),
                "board": values["dot4"], "fig": values["dot5"], "fig2": values["dot6"]}

    def assertClosesCleanly(self, game):
        self.assertEqual(game.close(), 0, "the game ends normally when its window is closed\n" +
                         game.log_text())


class Sway(WaylandScenario):
    """Checks run natively (NATIVE) or as the game starts by default in a
    Wayland session, through XWayland."""

    NATIVE = None
    TOOLS = ("sway", "swaymsg", "grim", "wtype", "Xwayland")

    @classmethod
    def setUpClass(cls):
        if not wl.POINTER:
            wl.skip("tessarin-pointer is not built (libwayland-dev, wayland-scanner: "
                    "tools/deps/e2e.txt)")
        super().setUpClass()
        cls.pointer = wl.Pointer(cls.compositor)

    @classmethod
    def tearDownClass(cls):
        if hasattr(cls, "pointer"):
            cls.pointer.stop()
        super().tearDownClass()

    @classmethod
    def make_compositor(cls, workdir):
        return wl.Sway(workdir)

    def tearDown(self):
        super().tearDown()
        # The next check starts from the plain layout.
        self.compositor.output_scale(1)

    def start_game(self, **kw):
        game = wl.WaylandGame(self.compositor, self.workdir, self.NATIVE)
        self.games.append(game)
        return game.start(**kw)

    def shell(self):
        return "xdg_shell" if self.NATIVE else "xwayland"

    def test_first_start_size_caption_and_stay_on_top(self):
        self.with_data()
        game = self.start_game()
        window = game.window
        self.assertEqual(window["shell"], self.shell())
        self.assertEqual(window["title"], e2e.MAIN_TITLE)
        # sway draws its frame outside the window and reports none: the client
        # area is the designed one.
        self.assertEqual(window["client"][2:], wl.DESIGN_CLIENT, "client area")
        self.assertTrue(window["floating"], "a fixed-size window floats")
        shot = game.wait_shot("the board", lambda s: s.board_painted())
        self.assertIn(shot.tray_figure(), LEVEL0_FIGURES.values())

        # Stay On Top cannot work here: the check box is greyed and a click
        # leaves it as it was.
        self.assertGreater(darkest(shot, STAY_LABEL), darkest(shot, SOUND_LABEL) + 150,
                           "Stay On Top is drawn disabled")
        if not self.NATIVE:
            # XWayland under headless sway hands a click on to its X client
            # only now and then (a drag's press and release always): the
            # click is tried natively only.
            self.assertClosesCleanly(game)
            return
        before = region(shot, (518, 279, 534, 296))
        game.click(self.pointer, *STAY_BOX)
        # The pointer reaches the check boxes: "Sound effects" beside it turns off.
        sound = region(shot, (518, 256, 534, 273))
        game.click(self.pointer, STAY_BOX[0], STAY_BOX[1] - 23)
        game.wait_shot("Sound effects unticked",
                       lambda s: region(s, (518, 256, 534, 273)) != sound)
        self.assertEqual(region(game.shot(), (518, 279, 534, 296)), before,
                         "a click leaves Stay On Top unticked")
        self.assertClosesCleanly(game)

    def test_drag_clears_a_line_then_close_and_restore(self):
        row3 = {(3, c) for c in range(1, 11)}
        others = {(1, 1), (8, 8), (10, 10)}
        occupied = (row3 | others | {(4, 4)}) - DROP_CELLS
        self.with_data(settings_text(dot1=b64("95"), dot2=b64("95"),
                                     dot4=board_text(occupied), dot5=FIG_CORNER, dot6=COLUMN))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)

        game.drag_figure(self.pointer, *DROP, FIG_CORNER)
        self.pointer.up()
        wl.park(self.pointer)
        # Row 3 is full and vanishes; (4,4) stays.
        shot = game.wait_shot("the cleared row", lambda s: s.board_painted() and
                              s.occupied() == others | {(4, 4)})
        shot = game.wait_shot("the next figure in the tray", lambda s: s.tray_figure() == COLUMN)
        preview = shot.preview_figure()
        self.assertClosesCleanly(game)
        # 95 + 1 + 2 ... the placement scores 2 for one line.
        saved = self.saved()
        self.assertEqual(saved, {"record": 97, "score": 97, "board": board_text(others | {(4, 4)}),
                                 "fig": COLUMN, "fig2": preview})

        # Restored at the next start: the same board and figures.
        game = self.start_game()
        shot = game.wait_shot("the restored board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), others | {(4, 4)})
        self.assertEqual((shot.tray_figure(), shot.preview_figure()), (COLUMN, preview))
        self.assertClosesCleanly(game)

    def test_keyboard_play(self):
        self.with_data(settings_text(dot1=b64("0"), dot2=b64("0"), dot4=board_text(set()),
                                     dot5=LEVEL0_FIGURES[4], dot6=LEVEL0_FIGURES[5]))
        game = self.start_game()
        shot = game.wait_shot("the board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), set())
        # The arrows take the figure from the tray onto the board, one cell a
        # press (the first Left only to the board's edge); Return drops it.
        game.keys("Down", "Left", "Left", "Left", "Return")
        shot = game.wait_shot("a placed figure", lambda s: s.board_painted() and
                              len(s.occupied()) == 2)
        shot = game.wait_shot("the next figure", lambda s: s.tray_figure() == LEVEL0_FIGURES[5])
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved()["score"], 1)

    def assertNoLossPanel(self, game, size):
        """The window at `size`, the board at its top-left, the rest in the
        window's own colour: no part of the resting loss panel shows."""
        width, height = size
        outside = ((wl.DESIGN_CLIENT[0] + 20, 0, width, height),
                   (0, wl.DESIGN_CLIENT[1] + 30, width, height))

        def filled(s):
            colour = s.pixel(*MARGIN)
            return all(s.count(colour, (x0, y0, x1, y1)) == (x1 - x0) * (y1 - y0)
                       for x0, y0, x1, y1 in outside)
        shot = game.wait_shot(f"the window at {size}, beyond the playing area in its colour",
                              lambda s: (s.width, s.height) == size and s.board_painted() and
                              filled(s))
        self.assertNotEqual(shot.pixel(*MARGIN), (0, 0, 0), "the window's colour is its own")

    def test_forced_full_screen_and_tiling_show_no_loss_panel(self):
        self.with_data()
        game = self.start_game()
        game.wait_shot("the board", lambda s: s.board_painted())
        target = f"[pid={game.proc.pid}]"

        self.compositor.msg(target, "fullscreen", "enable")
        self.assertNoLossPanel(game, wl.OUTPUT)
        self.compositor.msg(target, "fullscreen", "disable")
        game.wait_shot("the designed size again",
                       lambda s: (s.width, s.height) == wl.DESIGN_CLIENT)

        self.compositor.msg(target, "floating", "disable")
        tiled = e2e.wait_for(
            "the tiled window", lambda: (lambda c: c[2:] if c[2] > 1000 else None)(game.client()))
        if self.NATIVE:
            # A Wayland client keeps its own size in a tile: sway shows the
            # designed window in it, and nothing of the game beyond.
            self.assertEqual(game.refresh()["surface"], wl.DESIGN_CLIENT, "the window in a tile")
        else:
            # An X client cannot refuse the tile's size.
            self.assertNoLossPanel(game, tiled)
        self.compositor.msg(target, "floating", "enable")
        game.wait_shot("the designed size again",
                       lambda s: (s.width, s.height) == wl.DESIGN_CLIENT)
        # Still playable: a drag onto the empty board lands.
        shot = game.shot()
        figure = shot.tray_figure()
        game.drag_figure(self.pointer, 8, 0, figure)
        self.pointer.up()
        wl.park(self.pointer)
        game.wait_shot("the placed figure",
                       lambda s: s.board_painted() and len(s.occupied()) == figure.count("1"))
        self.assertClosesCleanly(game)

    def test_scale_two(self):
        self.compositor.output_scale(2)
        self.with_data()
        game = self.start_game()
        left, top, width, height = game.client()
        self.assertEqual((width, height), wl.DESIGN_CLIENT, "the size in layout pixels")

        def board_drawn(s):
            return (s.width, s.height) == (2 * width, 2 * height) and \
                s.pixel(2 * (e2e.BOARD_LEFT + 25), 50) == e2e.GREY
        wl.park(self.pointer)
        shot = game.wait_shot("the board at scale 2", board_drawn)
        # The side column's texts ("Level:" down to "Show landing"), in
        # output pixels.
        detail = wl.fine_detail(shot, (2 * 518, 2 * 160, 2 * 700, 2 * 310))
        print(f"scale 2, {self.shell()}: {detail:.3f} of the 2 x 2 blocks of the side "
              "column's text hold detail finer than a layout pixel")
        if self.NATIVE:
            self.assertGreater(detail, 0.05, "drawn at the output's scale: sharp")
        else:
            # XWayland draws at scale 1 and sway enlarges it (the README says so).
            self.assertEqual(detail, 0.0, "through XWayland the window is enlarged")
        self.assertClosesCleanly(game)


class SwayNative(Sway):
    NATIVE = True

    def test_stale_x_display_falls_back_to_wayland(self):
        """A Wayland session whose DISPLAY names an X server that is gone: the
        game asks for xcb, then wayland, and plays on the compositor."""
        self.with_data()
        game = wl.WaylandGame(self.compositor, self.workdir, native=False)
        self.games.append(game)
        game.start(extra_env={"DISPLAY": ":4097"})
        self.assertEqual(game.window["shell"], "xdg_shell")
        game.wait_shot("the board", lambda s: s.board_painted())
        self.assertClosesCleanly(game)


class SwayXWayland(Sway):
    NATIVE = False


class Weston(WaylandScenario):
    """weston draws no frame for Wayland clients: Qt's own title bar, whose
    frame counts, gives the outer size 727 x 540."""

    TOOLS = ("weston", "weston-debug")

    @classmethod
    def make_compositor(cls, workdir):
        return wl.Weston(workdir)

    def test_start_natively(self):
        self.with_data()
        game = wl.WaylandGame(self.compositor, self.workdir, native=True)
        self.games.append(game)
        game.start(wait=False)
        surface = e2e.wait_for("the game's surface", lambda: self.compositor.toplevel(
            e2e.MAIN_TITLE))
        print("weston:", surface)
        self.assertEqual(surface["size"], wl.OUTER, "outer size, Qt's title bar included")
        self.assertLess(surface["opaque"][0] * surface["opaque"][1],
                        wl.OUTER[0] * wl.OUTER[1], "the frame is outside the client area")
        game.proc.terminate()
        self.assertEqual(game.proc.wait(timeout=e2e.WAIT), 0, game.log_text())


class Mutter(WaylandScenario):
    """mutter, headless, as GNOME runs it: the game's default start goes
    through XWayland, where mutter draws the frame and keeps windows above."""

    TOOLS = ("mutter", "dbus-run-session", "Xwayland", "xprop", "xwininfo", "xdotool")

    @classmethod
    def make_compositor(cls, workdir):
        return wl.Mutter(workdir)

    def test_start_through_xwayland(self):
        self.with_data()
        game = wl.WaylandGame(self.compositor, self.workdir, native=False)
        self.games.append(game)
        game.start(wait=False)
        x = self.compositor.x_game(game)
        wid = e2e.wait_for("the game's X window", x.find)

        def outer():
            # mutter names its frame once it has framed the window; the game
            # then fits its client area to it.
            extents = x.frame_extents(wid)
            if not extents:
                return None
            geometry = x.geometry(wid)
            size = (geometry[2] + extents[0] + extents[1], geometry[3] + extents[2] + extents[3])
            return (geometry, extents) if size == wl.OUTER else None
        try:
            (left, top, width, height), (fl, fr, ft, fb) = e2e.wait_for("the outer size", outer)
        except e2e.E2EError:
            self.fail(f"outer size: {x.geometry(wid)} in the frame {x.frame_extents(wid)}")
        print("mutter: client", (left, top, width, height), "frame", (fl, fr, ft, fb))
        self.assertEqual((width + fl + fr, height + ft + fb), wl.OUTER, "outer size")
        self.assertEqual((left - fl, top - ft), ((wl.OUTPUT[0] - wl.OUTER[0]) // 2,
                                                 (wl.OUTPUT[1] - wl.OUTER[1]) // 2),
                         "centred on the screen")
        actions = x.run("xprop", "-id", str(wid), "_NET_WM_ALLOWED_ACTIONS")
        self.assertNotIn("MAXIMIZE", actions, "no maximise button")
        # mutter keeps windows above the others: Stay On Top is offered.
        self.assertIn("_NET_WM_STATE_ABOVE", x.run("xprop", "-root", "_NET_SUPPORTED"))
        shot = e2e.wait_for("the board", lambda: (lambda s: s if s.board_painted() else None)(
            x.shot(wid)))
        self.assertLess(abs(darkest(shot, STAY_LABEL) - darkest(shot, SOUND_LABEL)), 60,
                        "Stay On Top is drawn enabled, as Sound effects")
        game.proc.terminate()
        self.assertEqual(game.proc.wait(timeout=e2e.WAIT), 0, game.log_text())


if __name__ == "__main__":
    unittest.main(argv=wl.run_scenarios(sys.argv))
