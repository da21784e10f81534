# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dragging figures onto a prepared board, refreshing down to a loss."""

import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import LEVEL0_FIGURES, b64, board_text, settings_text

FIG_CORNER = "110100000"  # catalogue 7: XX. / X.. / ...
ROW = LEVEL0_FIGURES[3]  # catalogue 3: XXX / ... / ...
COLUMN = LEVEL0_FIGURES[2]  # catalogue 2: X.. / X.. / X..

# With the figure image's top-left at client (160, 105), the test points of
# the corner figure's cells [1,1], [1,2], [2,1] fall at (185, 130), (237, 130)
# and (185, 182): board rows 3, 3, 4 and columns 4, 5, 4.
DROP = (160, 105)
DROP_CELLS = {(3, 4), (3, 5), (4, 4)}


class Placing(e2e.Scenario):

    def test_drop_on_band_edge_is_refused_and_a_fitting_drop_scores(self):
        occupied = {(1, 1), (1, 2), (2, 1), (5, 6), (10, 10)}
        self.with_data(settings_text(dot1=b64("20"), dot2=b64("7"), dot4=board_text(occupied),
                                     dot5=FIG_CORNER, dot6=ROW))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)
        self.assertEqual(shot.tray_figure(), FIG_CORNER)
        self.assertEqual(shot.preview_figure(), ROW)

        # Left 24: cell [1,1] tests x = 49 (column 1, a free cell under it)
        # but cell [1,2] tests x = 101, the gap between bands 2 and 3, though
        # it lies over the painted board. The whole drop is refused.
        game.drag_figure(24, 100, FIG_CORNER)
        game.release()
        shot = game.wait_shot("the figure back in the tray",
                              lambda s: s.tray_figure() == FIG_CORNER and
                              "1" not in s.figure_at(24, 100))
        self.assertEqual(shot.occupied(), occupied, "a refused drop leaves the board")
        self.assertEqual(shot.preview_figure(), ROW, "and the figures")

        # The worked drop: three free cells, no line, one point.
        game.drag_figure(*DROP, FIG_CORNER)
        game.release()
        shot = game.wait_shot("the placed figure",
                              lambda s: s.board_painted() and
                              s.occupied() == occupied | DROP_CELLS)
        shot = game.wait_shot("the next figure in the tray", lambda s: s.tray_figure() == ROW)
        preview = shot.preview_figure()
        self.assertIn(preview, LEVEL0_FIGURES.values(), "a new next figure of level 0")

        self.assertClosesCleanly(game)
        self.assertEqual(self.saved(), {"record": 20, "score": 8,
                                        "board": board_text(occupied | DROP_CELLS),
                                        "fig": ROW, "fig2": preview})

    def test_completing_a_row_and_a_column_clears_both_for_ten(self):
        # Row 3 misses (3,4) and (3,5); column 4 misses (3,4) and (4,4): the
        # corner figure fills all three.
        row3 = {(3, c) for c in range(1, 11)}
        column4 = {(r, 4) for r in range(1, 11)}
        others = {(1, 1), (8, 8), (10, 10)}
        occupied = (row3 | column4 | others) - DROP_CELLS
        self.with_data(settings_text(dot1=b64("95"), dot2=b64("95"),
                                     dot4=board_text(occupied), dot5=FIG_CORNER, dot6=COLUMN))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)

        game.drag_figure(*DROP, FIG_CORNER)
        game.release()
        # The row and the column vanish, the crossing cell with them.
        shot = game.wait_shot("the cleared lines",
                              lambda s: s.board_painted() and s.occupied() == others)
        shot = game.wait_shot("the next figure in the tray",
                              lambda s: s.tray_figure() == COLUMN)
        preview = shot.preview_figure()

        self.assertClosesCleanly(game)
        # 95 + 10: the record follows the score past 100.
        self.assertEqual(self.saved(), {"record": 105, "score": 105,
                                        "board": board_text(others),
                                        "fig": COLUMN, "fig2": preview})


class Losing(e2e.Scenario):

    def lost(self, shot):
        """The loss panel covers the window: no board, no figure, and the red
        "You LOST!" over the middle."""
        return (not shot.board_painted() and shot.tray_figure() == "000000000" and
                shot.count(e2e.RED, (100, 90, 620, 240)) > 300)

    def test_refresh_down_to_a_loss_then_new_game_keeps_the_record(self):
        occupied = {(2, 2), (2, 3), (7, 7)}
        small, square = LEVEL0_FIGURES[4], LEVEL0_FIGURES[1]
        self.with_data(settings_text(dot1=b64("50"), dot2=b64("9"),
                                     dot4=board_text(occupied), dot5=small, dot6=square))
        game = self.start_game()
        shot = game.wait_shot("the saved board", lambda s: s.board_painted())
        self.assertEqual((shot.tray_figure(), shot.preview_figure()), (small, square))
        refresh = (e2e.REFRESH[0] + 16, e2e.REFRESH[1] + 16)

        # 9 - 5 = 4: the next figure comes up, the board stays.
        game.click(*refresh)
        game.park_pointer()
        shot = game.wait_shot("the refreshed figure", lambda s: s.tray_figure() == square)
        self.assertEqual(shot.occupied(), occupied)
        previewed = shot.preview_figure()
        self.assertIn(previewed, LEVEL0_FIGURES.values())
        self.assertFalse(self.lost(shot))

        # 4 - 5 = -1: lost. The panel covers the whole window.
        game.click(*refresh)
        game.park_pointer()
        shot = game.wait_shot("the loss panel", self.lost)
        panel = shot.pixel(300, 480)
        for x, y in ((33, 25), (483, 475), (583, 25), (700, 500), (523, 61)):
            self.assertEqual(shot.pixel(x, y), panel, f"the loss panel covers ({x}, {y})")

        # The refresh button lies under the panel now: a click there does nothing.
        game.click(*refresh)
        game.park_pointer()
        shot = game.wait_shot("the loss panel still", self.lost)

        # "New GAME": an empty board, the previewed figure is the current one.
        left, top, width, height = e2e.NEW_GAME_BUTTON
        game.click(left + width // 2, top + height // 2)
        game.park_pointer()
        shot = game.wait_shot("the new game", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), set())
        shot = game.wait_shot("the previewed figure in the tray",
                              lambda s: s.tray_figure() == previewed)
        next_figure = shot.preview_figure()
        self.assertIn(next_figure, LEVEL0_FIGURES.values())

        self.assertClosesCleanly(game)
        self.assertEqual(self.saved(), {"record": 50, "score": 0, "board": "0" * 100,
                                        "fig": previewed, "fig2": next_figure})

    def test_a_game_closed_while_lost_comes_back_without_the_panel(self):
        occupied = {(4, 4)}
        small, square = LEVEL0_FIGURES[4], LEVEL0_FIGURES[1]
        self.with_data(settings_text(dot1=b64("12"), dot2=b64("3"),
                                     dot4=board_text(occupied), dot5=small, dot6=square))
        game = self.start_game()
        game.wait_shot("the saved board", lambda s: s.board_painted())
        game.click(e2e.REFRESH[0] + 16, e2e.REFRESH[1] + 16)
        game.park_pointer()
        game.wait_shot("the loss panel", self.lost)
        self.assertClosesCleanly(game)
        saved = self.saved()
        self.assertEqual((saved["record"], saved["score"], saved["board"], saved["fig"],
                          saved["fig2"]), (12, -2, board_text(occupied), small, square),
                         "lost: nothing but the score changed")

        # Next start: the game goes on from -2, with the board in view.
        game = self.start_game()
        shot = game.wait_shot("the board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), occupied)
        self.assertEqual((shot.tray_figure(), shot.preview_figure()), (small, square))
        # A placement from -2 brings the score to -1; the record stays.
        game.drag_figure(160, 105, small)
        game.release()
        game.wait_shot("the placed figure",
                       lambda s: s.board_painted() and s.occupied() == occupied | {(3, 4), (3, 5)})
        self.assertClosesCleanly(game)
        saved = self.saved()
        self.assertEqual((saved["record"], saved["score"], saved["fig"]), (12, -1, square))


class BadValue(e2e.Scenario):

    def test_score_in_plain_digits_fails_the_load_and_is_kept_aside(self):
        original = settings_text(dot1=b64("30"), dot2="12", dot4=board_text({(1, 1), (5, 5)}),
                                 dot5=FIG_CORNER, dot6=ROW)
        self.with_data(original)
        game = self.start_game()

        box = game.wait_box()
        # "12" read as Base64 is the one byte 0xD7, which is no UTF-8 text.
        decoded = e2e.base64.b64decode("12==").decode("utf-8", errors="replace")
        self.assertEqual(game.box_text(box), f"'{decoded}' is not a valid integer value.")
        game.dismiss_box(box)

        # The load stopped at the score: nothing was painted.
        shot = game.shot()
        self.assertFalse(shot.board_painted(hidden={(9, 9), (9, 10), (10, 9), (10, 10)}))
        self.assertEqual(shot.tray_figure(), "000000000")
        self.assertEqual(shot.preview_figure(), "000000000")

        # The record had been read; the rest is as at program start.
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved(), {"record": 30, "score": 0, "board": "0" * 100,
                                        "fig": "000000000", "fig2": "000000000"})
        self.assertEqual(self.read("mms", "set.ini.bad"), original,
                         "the file that failed to load is kept beside the new one")

        # The next start finds no next figure and deals two fresh ones.
        game = self.start_game()
        shot = game.wait_shot("the board", lambda s: s.board_painted())
        self.assertEqual(shot.occupied(), set())
        fig, fig2 = shot.tray_figure(), shot.preview_figure()
        self.assertIn(fig, LEVEL0_FIGURES.values())
        self.assertIn(fig2, LEVEL0_FIGURES.values())
        self.assertIsNone(game.find_window(e2e.BOX_TITLE), "no error this time")
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved(), {"record": 30, "score": 0, "board": "0" * 100,
                                        "fig": fig, "fig2": fig2})
        self.assertEqual(self.read("mms", "set.ini.bad"), original)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
