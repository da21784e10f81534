# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under i3, a tiling window manager: the window floats at its
designed size, whatever its frame does and in whatever order i3 answers,
and the sizes i3 forces on it (full screen, a tile) show the playing area at
the top-left, the window's own colour beyond it, and never the resting loss
panel."""

import os
import re
import shutil
import signal
import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import LEVEL0_FIGURES, b64, board_text, settings_text

MARGIN = (3, 300)  # left of the board image: the window's own colour
SOUND_LABEL = (536, 256, 639, 273)
STAY_LABEL = (536, 279, 639, 296)


def darkest(shot, box):
    x0, y0, x1, y1 = box
    return min(sum(shot.pixel(x, y)) for y in range(y0, y1) for x in range(x0, x1))


class I3(e2e.Scenario):
    SCREEN = "1280x1024"

    def setUp(self):
        if shutil.which("i3") is None or shutil.which("i3-msg") is None:
            print("skipped: i3 is not installed (i3-wm, tools/deps/e2e.txt)", flush=True)
            self.skipTest("i3 is not installed (i3-wm, tools/deps/e2e.txt)")
        # A configuration of its own: no bar, no first-start wizard.
        config = os.path.join(os.path.dirname(__file__), "i3.conf")
        self.WINDOW_MANAGER = ["i3", "-c", config]
        super().setUp()

    def i3(self, game, *command):
        out = game.x("i3-msg", f'[id="{game.window}"]', *command)
        self.assertIn('"success":true', out.replace(" ", ""), out)

    def frame(self, game):
        """i3 names no frame extents: its frame is the window's parent."""
        return re.search(r"Parent window id: (0x[0-9a-f]+)",
                         game.x("xwininfo", "-children", "-id", str(game.window))).group(1)

    def outer(self, game):
        """The window's outer size: that of its frame."""
        frame = game.x("xwininfo", "-id", self.frame(game))
        return tuple(int(re.search(key + r":\s+(\d+)", frame).group(1))
                     for key in ("Width", "Height"))

    def assertSettlesAtOuterSize(self, game, what):
        """Waits until the window's outer size is the designed 727 x 540: the
        game fits its client area to the frame i3 gives it, which Qt learns
        only after i3 has framed the window."""
        last = []

        def probe():
            last[:] = [self.outer(game)]
            return last[0] == e2e.OUTER_SIZE
        try:
            e2e.wait_for(what, probe)
        except e2e.E2EError:
            self.fail(f"{what}: the outer size stays {last[0]}")

    def filled_at(self, game, size):
        """A shot of the window at `size` whose area beyond the playing area
        (the design's client area, 711 x 513 and more) is all in the window's
        own colour, with the board painted at the top-left."""
        width, height = size
        outside = ((731, 0, width, height), (0, 543, width, height))

        def test(s):
            colour = s.pixel(*MARGIN)
            return (s.width, s.height) == size and s.board_painted() and all(
                s.count(colour, (x0, y0, x1, y1)) == (x1 - x0) * (y1 - y0)
                for x0, y0, x1, y1 in outside)
        return game.wait_shot(f"the window at {size} in its own colour", test)

    def test_forced_sizes_show_no_loss_panel_and_no_unpainted_area(self):
        self.with_data(settings_text(dot1=b64("30"), dot2=b64("12"),
                                     dot4=board_text({(1, 1), (10, 10)}),
                                     dot5=LEVEL0_FIGURES[4], dot6=LEVEL0_FIGURES[5]))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertSettlesAtOuterSize(game, "a floating window of the designed outer size")
        # i3 keeps no window above the others: Stay On Top is greyed.
        self.assertGreater(darkest(shot, STAY_LABEL), darkest(shot, SOUND_LABEL) + 150,
                           "Stay On Top is drawn disabled")

        self.i3(game, "fullscreen", "enable")
        self.filled_at(game, (1280, 1024))
        self.i3(game, "fullscreen", "disable")
        self.assertSettlesAtOuterSize(game, "the designed size again")

        self.i3(game, "floating", "disable")
        tile = e2e.wait_for("the tile", lambda: (lambda g: g[2:] if g[2] > 1000 else None)(
            game.geometry(game.window)))
        self.filled_at(game, tile)
        # Play goes on in the tile: a refresh (12 - 5) shows the next figure.
        game.origin = game.client_origin()
        game.click(e2e.REFRESH[0] + 16, e2e.REFRESH[1] + 16)
        game.park_pointer()
        game.wait_shot("the refreshed figure",
                       lambda s: s.tray_figure() == LEVEL0_FIGURES[5])
        self.i3(game, "floating", "enable")
        self.assertSettlesAtOuterSize(game, "the designed size again")

        self.assertClosesCleanly(game)
        saved = self.saved()
        self.assertEqual((saved["record"], saved["score"], saved["fig"]),
                         (30, 7, LEVEL0_FIGURES[5]))

    def test_a_frame_resized_alone_is_fitted_to(self):
        """i3 held still while its frame around the game grows behind the
        client's back (the frame is i3's own override-redirect window: the
        change takes effect at once, and the client is neither moved nor
        resized, so that it hears nothing of it): the game asks for the
        client area that keeps its outer size with the frame as it now is,
        and settles at the designed size once i3, going on, grants it."""
        self.with_data()
        game = self.start_game()
        self.assertSettlesAtOuterSize(game, "a floating window of the designed outer size")
        frame = self.frame(game)
        client = game.x("xwininfo", "-id", str(game.window))
        width, height = (int(re.search(key + r":\s+(\d+)", client).group(1))
                         for key in ("Width", "Height"))
        grown = (e2e.OUTER_SIZE[0] + 20, e2e.OUTER_SIZE[1] + 20)
        # The frame 20 wider and higher around the same client area.
        wanted = [f"{bound} size: {width - 20} by {height - 20}"
                  for bound in ("minimum", "maximum")]
        i3 = self.display.wm
        os.kill(i3.pid, signal.SIGSTOP)
        try:
            game.x("xdotool", "windowsize", frame, *map(str, grown))
            self.assertEqual(self.outer(game), grown)
            e2e.wait_for(f"the game asking for {width - 20} x {height - 20}",
                         lambda: all(w in game.size_hints(game.window) for w in wanted))
        finally:
            os.kill(i3.pid, signal.SIGCONT)
        self.assertSettlesAtOuterSize(game, "the designed size once i3 goes on")
        self.assertClosesCleanly(game)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
