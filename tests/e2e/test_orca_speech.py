# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game played by keyboard with Debian's Orca screen reader running, judged
by what Orca says: its debug log holds every utterance ("SPEECH OUTPUT").

The session is a player's: Xvfb and openbox, a session bus with the
accessibility bus, Orca started on them, and the game started with nothing
that switches its accessibility on but Orca itself. Keys go in through
xdotool; after each key the test waits for the words it must bring.
"""

import os
import shutil
import sys
import time
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text

# Row 1 wants columns 1 and 2; two cells stand in row 5.
OCCUPIED = {(1, c) for c in range(3, 11)} | {(5, 5), (5, 6)}
FIG_PAIR = "110000000"  # XX. / ... / ...
ROW = "111000000"  # XXX / ... / ...

# Key, then the words that must be spoken for it (each a part of one
# utterance), in the order they come. The figure comes in from the tray at
# the right; the first arrow puts it on the cell grid, still beside the board.
PLAY = [
    ("Left", ["Off the board"]),
    ("Left", ["Partly off the board, row 1, column 10"]),
    ("Left", ["Blocked, row 1, columns 9 to 10"]),
    ("Return", ["Refused, back in the tray."]),
    ("Left", ["Off the board"]),
    ("Left", ["Partly off the board, row 1, column 10"]),
    ("Down", ["Partly off the board, row 2, column 10"]),
    ("Left", ["Fits, row 2, columns 9 to 10: 1 point"]),
    ("Escape", ["Back in the tray."]),
    ("h", ["Hint: Fits, row 1, columns 1 to 2: clears 1 line, 2 points. Enter drops it."]),
    ("Return", ["Placed: 1 line cleared, 2 points, score 100. Level up: 1 of 12. "
                "New record: 100. Figure: 3 cells: top row left, middle and right. Next: "]),
    ("s", ["Score 100, record 100, level 1 of 12."]),
    ("b", ["Board, 2 cells filled. Row 1 empty. Row 2 empty. Row 3 empty. Row 4 empty. "
           "Row 5: 5, 6. Row 6 empty. Row 7 empty. Row 8 empty. Row 9 empty. Row 10 empty."]),
    ("r", ["Refreshed: minus 5 points, score 95. Level down: 0 of 12. Figure: "]),
]

# Refreshes down to a loss (95 -> 0 in nineteen, the twentieth loses), then
# the panels by keyboard.
AFTER_LOSS = [
    ("Tab", []),  # "New GAME" is the loss panel's one control: Tab stays there
    ("Return", ["Board, 10 by 10, 0 cells filled", "New game. Figure: "]),
    ("F1", ["Help panel", "How to play read only text",
            "Game for the development of logic, version 1.1"]),
    ("Tab", ["Ukrainian push button"]),
    ("space", ["How to play read only text", "Гра на розвиток логіки, версія 1.1"]),
    ("Tab", ["English push button"]),
    ("Tab", ["Close push button"]),
    ("Tab", ["How to play read only text"]),
    ("Escape", ["Board, 10 by 10, 0 cells filled"]),
    ("ctrl+n", ["New game panel", "Your name text"]),
    ("Tab", ["START push button"]),
    ("Tab", ["Close push button"]),
    ("Tab", ["Your name text"]),
    ("Escape", ["Board, 10 by 10, 0 cells filled"]),
    ("Tab", ["Sound effects check box"]),
]


class OrcaSpeaks(e2e.AccessibleScenario):

    def press(self, game, key, words, timeout=e2e.WAIT):
        """Sends one key and waits until Orca has said each of `words`
        (in order, each inside one utterance) after it."""
        start = len(self.orca_speech())
        game.x("xdotool", "key", "--clearmodifiers", key)

        def heard():
            said = self.orca_speech()[start:]
            at = 0
            for want in words:
                while at < len(said) and want not in said[at]:
                    at += 1
                if at == len(said):
                    return None
                at += 1
            return said or not words
        try:
            e2e.wait_for(f"Orca to say {words!r} after {key}", heard, timeout=timeout)
        except e2e.E2EError as error:
            raise e2e.E2EError(f"{error}\nOrca said after {key}:\n" +
                               "\n".join(self.orca_speech()[start:])) from None
        self.transcript.append((key, self.orca_speech()[start:]))
        return self.orca_speech()[start:]

    def test_keyboard_game_is_spoken(self):
        self.with_data(settings_text(dot1=b64("99"), dot2=b64("98"),
                                     dot4=board_text(OCCUPIED), dot5=FIG_PAIR, dot6=ROW))
        self.start_orca()
        game = self.start_game()
        game.x("xdotool", "windowactivate", "--sync", str(game.window), check=False)
        # The window and the board, which holds the keyboard, are said first.
        e2e.wait_for("the board to be said", lambda: any(
            "Board, 10 by 10, 10 cells filled" in line for line in self.orca_speech()),
            timeout=15)
        said = self.orca_speech()
        self.assertIn("Tessarin v 1.2 frame.", said)
        self.assertTrue(any(line.startswith("Figure: 2 cells: top row left and middle. Next: "
                                            "3 cells: top row left, middle and right.")
                            for line in said), "\n".join(said))
        self.transcript = []

        for key, words in PLAY:
            self.press(game, key, words)

        for _ in range(19):
            self.press(game, "r", ["Refreshed: minus 5 points, score "])
        lost = self.press(game, "r", ["You LOST! panel", "New GAME push button"])
        self.assertFalse([line for line in lost if line.startswith("Refreshed")], lost)
        for key, words in AFTER_LOSS:
            start = len(self.orca_speech())
            self.press(game, key, words)
            if not words:
                # Nothing under the loss panel is reached: a moment later
                # still no check box has been said.
                time.sleep(1.0)
                later = self.orca_speech()[start:]
                self.assertFalse([line for line in later if "check box" in line], later)

        self.assertClosesCleanly(game)
        with open(os.path.join(self.tmp, "orca-transcript.txt"), "w") as f:
            for key, lines in self.transcript:
                f.write(f"[{key}]\n" + "".join(f"  {line}\n" for line in lines))
        if os.environ.get("TESSARIN_ORCA_TRANSCRIPT"):
            shutil.copy(os.path.join(self.tmp, "orca-transcript.txt"),
                        os.environ["TESSARIN_ORCA_TRANSCRIPT"])


if __name__ == "__main__":
    argv = e2e.run_scenarios(sys.argv)
    for tool in ("dbus-daemon", e2e.BUS_LAUNCHER, "orca"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is missing: install the packages of tools/deps/e2e.txt")
    unittest.main(argv=argv)
