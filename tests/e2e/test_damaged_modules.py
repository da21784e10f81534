# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A damaged module beside the program: the sound module cut short, as a
broken copy or a full disk leaves it. The program refuses it with one line
naming it and plays on in silence."""

import os
import shutil
import sys
import unittest

import tessarin_e2e as e2e

REFRESH = (518 + 16, 3 + 16)  # the refresh picture, client coordinates


class DamagedModule(e2e.Scenario):

    def test_cut_sound_module_is_refused_and_the_game_plays_on(self):
        # The program with its modules, as installed beside each other; the
        # sound module cut to its first 3,000 bytes.
        folder = os.path.join(self.tmp, "bin")
        os.makedirs(folder)
        built = os.path.dirname(e2e.PROGRAM)
        for name in ("tessarin", "libtessarin-sound.so", "libtessarin-probe.so",
                     "libtessarin-gamepad.so"):
            shutil.copy2(os.path.join(built, name), os.path.join(folder, name))
        sound = os.path.join(folder, "libtessarin-sound.so")
        with open(sound, "r+b") as f:
            f.truncate(3000)

        self.with_data()
        game = e2e.Game(self.display, self.workdir)
        self.games.append(game)
        game.start(program=os.path.join(folder, "tessarin"))
        game.wait_shot("the board", lambda s: s.board_painted())
        # A refresh at 0 points loses: the loss cue is the first sound, and
        # the sound module is loaded for it.
        game.click(*REFRESH)
        e2e.wait_for("the line about the sound module", lambda: sound in game.log_text())
        # The game goes on to its normal end, saved; all it wrote is then in
        # the log, and the line about the module is the only one.
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved()["score"], -5)
        lines = [line for line in game.log_text().splitlines() if line.startswith("tessarin:")]
        self.assertEqual(len(lines), 1, game.log_text())
        self.assertIn(sound, lines[0])


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
