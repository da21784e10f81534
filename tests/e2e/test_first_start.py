# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""First start: no saved game yet, then a run without the data folder."""

import os
import re
import sys
import time
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import LEVEL0_FIGURES, OUTER_SIZE


class FirstStart(e2e.Scenario):

    def test_fresh_game_is_saved_at_close(self):
        self.with_data()
        game = self.start_game()

        # The window as the window manager sees it.
        self.assertEqual(game.title(game.window), e2e.MAIN_TITLE)
        left, top, width, height = game.geometry(game.window)
        fl, fr, ft, fb = game.frame_extents(game.window)
        self.assertEqual((width + fl + fr, height + ft + fb), OUTER_SIZE,
                         "outer size, frame included")
        hints = game.size_hints(game.window)
        self.assertIn(f"minimum size: {width} by {height}", hints)
        self.assertIn(f"maximum size: {width} by {height}", hints, "the size is fixed")
        self.assertEqual((left - fl, top - ft),
                         ((1024 - OUTER_SIZE[0]) // 2, (768 - OUTER_SIZE[1]) // 2),
                         "centred on the screen")
        actions = game.x("xprop", "-id", str(game.window), "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertIn("_NET_WM_ACTION_MINIMIZE", actions)
        self.assertNotIn("MAXIMIZE", actions, "the window cannot be maximised")

        # An empty board and two different figures of level 0.
        shot = game.wait_shot("the board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), set())
        fig, fig2 = shot.tray_figure(), shot.preview_figure()
        self.assertIn(fig, LEVEL0_FIGURES.values(), "the current figure is of level 0")
        self.assertIn(fig2, LEVEL0_FIGURES.values(), "the next figure is of level 0")
        self.assertNotEqual(fig, fig2, "the first two draws differ")

        self.assertFalse(os.path.exists(self.path("mms", "set.ini")),
                         "nothing is written during play")
        self.assertClosesCleanly(game)

        text = self.read("mms", "set.ini")
        self.assertTrue(text.startswith("[sets]"), text)
        saved = self.saved()
        self.assertEqual(saved, {"record": 0, "score": 0, "board": "0" * 100,
                                 "fig": fig, "fig2": fig2})
        self.assertIn("dot1=MA==", text, "the record as Base64 of \"0\"")

    def test_outer_size_is_727_by_540_at_every_start(self):
        """The window manager reports its frame when it likes, before the window
        is first fitted or after it; the outer size comes out the same each time."""
        self.with_data()
        sizes = []
        for _ in range(8):
            game = self.start_game()
            sizes.append(self.settled_outer_size(game))
            self.assertClosesCleanly(game)
        self.assertEqual(sizes, [OUTER_SIZE] * len(sizes), "outer size, frame included")

    def test_outer_size_when_the_frame_changes(self):
        """The player switches openbox to other themes (all shipped with
        openbox) while the game is open: each frames the window differently,
        and openbox reports the new extents after it has moved the window into
        the new frame. The outer size follows the frame each time."""
        self.with_data()
        game = self.start_game()
        game.wait_shot("the board", lambda s: s.board_painted())
        extents = self.reported_extents(game)
        self.assertEqual(self.settled_outer_size(game), OUTER_SIZE,
                         f"outer size, frame included, in the frame {extents}")

        config = os.path.join(self.display.env["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(config)
        with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
            rc = f.read()
        self.assertIn("<name>Clearlooks</name>", rc, "openbox's default theme")
        # Frames (left, right, top, bottom) of 2,2,19,2 / 3,3,20,3 / 1,1,22,1 /
        # 1,1,16,1 / 1,1,18,1: the sides, the title bar or both change.
        for theme in ("Onyx", "Breeze-ob", "Bear2", "Nightmare", "Onyx", "Clearlooks-3.4"):
            with open(os.path.join(config, "rc.xml"), "w", encoding="utf-8") as f:
                f.write(rc.replace("<name>Clearlooks</name>", f"<name>{theme}</name>", 1))
            game.x("openbox", "--reconfigure")
            changed = e2e.wait_for(f"the frame of {theme}", lambda: (
                (now := self.reported_extents(game)) != extents and now))
            self.assertEqual(self.settled_outer_size(game), OUTER_SIZE,
                             f"outer size, frame included, in the frame {changed} of {theme}")
            extents = changed
        self.assertClosesCleanly(game)

    def reported_extents(self, game):
        """The window manager's frame (left, right, top, bottom), or None."""
        out = game.x("xprop", "-id", str(game.window), "_NET_FRAME_EXTENTS", check=False)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None

    def settled_outer_size(self, game):
        """Width and height with the frame: the designed size once it has held
        for a second (a loaded machine may take a while to get there), else
        the reading after six seconds."""
        def outer():
            _, _, width, height = game.geometry(game.window)
            fl, fr, ft, fb = game.frame_extents(game.window)
            return (width + fl + fr, height + ft + fb)

        deadline = time.monotonic() + 6
        since = None
        while True:
            now, at = outer(), time.monotonic()
            if now != OUTER_SIZE:
                since = None
            elif since is None:
                since = at
            elif at - since >= 1:
                return now
            if at > deadline:
                return now
            time.sleep(0.1)

    def test_without_data_folder_nothing_is_saved_until_it_exists(self):
        game = self.start_game()

        # The figures cannot be painted: the bitmap is missing.
        box = game.wait_box()
        bitmap = os.path.join(os.path.realpath(self.workdir), "mms", "fon.bmp")
        self.assertEqual(game.box_text(box),
                         f'Cannot open file "{bitmap}". No such file or directory.')
        game.dismiss_box(box)
        self.assertTrue(game.alive())
        # The board had been painted before the figures failed; the start-up
        # ended there, so the loss panel still stands at its design place
        # (Left 428, Top 416) over the last two rows and columns.
        under_panel = {(r, c) for r in (9, 10) for c in (9, 10)}
        shot = game.wait_shot("the board", lambda s: s.board_painted(hidden=under_panel))
        self.assertEqual(shot.occupied(hidden=under_panel), set())
        self.assertFalse(shot.board_painted(), "the loss panel covers the corner")
        self.assertEqual(shot.tray_figure(), "000000000", "no figure could be painted")
        self.assertEqual(shot.preview_figure(), "000000000")

        # Closing fails: the folder is missing and the game does not make it.
        # The first failure gives the error box, the next one asks whether to
        # quit without saving; Return keeps playing.
        for expected in ("Unable to write to mms\\set.ini.", "Quit without saving?"):
            game.request_close()
            box = game.wait_box()
            self.assertEqual(game.box_text(box), expected)
            self.assertTrue(game.alive(), "the window stays open")
            self.assertIsNotNone(game.find_window(e2e.MAIN_TITLE))
            self.assertFalse(os.path.exists(self.path("mms")), "no mms folder is created")
            game.dismiss_box(box)

        # Once the player makes the folder, the next close saves the game.
        os.mkdir(self.path("mms"))
        self.assertClosesCleanly(game)
        saved = self.saved()
        self.assertEqual((saved["record"], saved["score"], saved["board"]), (0, 0, "0" * 100))
        self.assertIn(saved["fig"], LEVEL0_FIGURES.values())
        self.assertIn(saved["fig2"], LEVEL0_FIGURES.values())
        self.assertNotEqual(saved["fig"], saved["fig2"])
        # The saved game and, beside it, the best games with the running one.
        self.assertEqual(sorted(os.listdir(self.path("mms"))), ["best.ini", "set.ini"])


class SmallScreen(e2e.Scenario):
    """A screen smaller than the window: 640 x 480."""

    SCREEN = "640x480"

    def test_title_bar_stays_on_a_small_screen(self):
        self.with_data()
        game = self.start_game()
        out = game.x("xprop", "-root", "_NET_WORKAREA")
        m = re.search(r"=\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+)", out)
        self.assertIsNotNone(m, out)
        area = (int(m.group(1)), int(m.group(2)))

        def corner():
            left, top, _, _ = game.geometry(game.window)
            fl, _, ft, _ = game.frame_extents(game.window)
            return (left - fl, top - ft)

        # The frame's top-left corner, and with it the title bar, lies on the
        # screen's available area: the window can be taken and moved.
        try:
            e2e.wait_for("the frame at the available area's corner", lambda: corner() == area,
                         timeout=5)
        except e2e.E2EError:
            pass
        self.assertEqual(corner(), area, "the frame's top-left corner at the available area's")
        self.assertClosesCleanly(game)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
