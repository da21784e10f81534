# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The side controls: "Stay On Top", the help panel, the name panel and START."""

import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import LEVEL0_FIGURES, b64, board_text, settings_text


class Panels(e2e.Scenario):

    def red_box(self, shot, area):
        """The bounding box of the red pixels in area (x0, y0, x1, y1)."""
        xs, ys = [], []
        for y in range(area[1], area[3]):
            for x in range(area[0], area[2]):
                if shot.pixel(x, y) == e2e.RED:
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def test_side_controls_then_a_new_game_from_the_name_panel(self):
        occupied = {(6, 6), (1, 10)}
        small, square = LEVEL0_FIGURES[4], LEVEL0_FIGURES[1]
        self.with_data(settings_text(dot1=b64("40"), dot2=b64("30"),
                                     dot4=board_text(occupied), dot5=small, dot6=square))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)

        # "Stay On Top" switches the window's stacking, and nothing else.
        self.assertNotIn("_NET_WM_STATE_ABOVE", game.window_state())
        box = (e2e.STAY_ON_TOP[0] + 8, e2e.STAY_ON_TOP[1] + 8)  # in its 121 x 17
        game.click(*box)
        wait = e2e.wait_for
        wait("the window on top", lambda: "_NET_WM_STATE_ABOVE" in game.window_state())
        game.click(*box)
        wait("the window back in the normal stacking",
             lambda: "_NET_WM_STATE_ABOVE" not in game.window_state())
        game.park_pointer()
        shot = game.shot()
        self.assertEqual(shot.occupied(), occupied)
        self.assertEqual((shot.tray_figure(), shot.preview_figure()), (small, square))

        # The help panel fills the window; its red "close" hides it again.
        game.click(e2e.INFO_BADGE[0] + 16, e2e.INFO_BADGE[1] + 16)
        game.park_pointer()
        shot = game.wait_shot("the help panel",
                              lambda s: not s.board_painted() and
                              self.red_box(s, (560, 0, s.width, 40)) is not None)
        x0, y0, x1, y1 = self.red_box(shot, (560, 0, shot.width, 40))
        game.click((x0 + x1) // 2, (y0 + y1) // 2)
        game.park_pointer()
        shot = game.wait_shot("the board again", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)

        # The "NEW" badge opens the name panel over the board.
        left, top, width, height = e2e.NAME_PANEL
        covered = {(r, c) for r in range(1, 11) for c in range(1, 11)
                   if left <= 8 + 50 * c - 25 < left + width and top <= 50 * r - 25 < top + height}
        game.click(e2e.NEW_BADGE[0] + 16, e2e.NEW_BADGE[1] + 16)
        game.park_pointer()
        shot = game.wait_shot("the name panel",
                              lambda s: not s.board_painted() and
                              s.board_painted(hidden=covered))
        # Its edit box holds "player"; the player types a name over it.
        name_box = (left + 183, top + 42)
        self.assertEqual(game.field_text(*name_box), "player")
        game.type_text("Ann")
        self.assertEqual(game.field_text(*name_box), "Ann")

        # START: a new game, the previewed figure now current, the panel gone.
        game.click(left + 285, top + 43)
        game.park_pointer()
        shot = game.wait_shot("the new game",
                              lambda s: s.board_painted() and not s.occupied())
        shot = game.wait_shot("the previewed figure in the tray",
                              lambda s: s.tray_figure() == square)
        preview = shot.preview_figure()
        self.assertIn(preview, LEVEL0_FIGURES.values())

        self.assertClosesCleanly(game)
        self.assertEqual(self.saved(), {"record": 40, "score": 0, "board": "0" * 100,
                                        "fig": square, "fig2": preview})


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
