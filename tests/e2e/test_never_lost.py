# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Faults that must never lose a game nor trap the player: signals and a lost
display after a drop, a second copy in the same folder, a settings file kept
aside when .bad is taken, a folder name that is not UTF-8, folders the player
may not write to (run as the user nobody), and oversized or non-regular data
files under a memory limit. Each ends with the game kept and the program
ended by the player or the signal."""

import os
import shutil
import signal
import subprocess
import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text

FIG_CORNER = "110100000"
ROW = e2e.LEVEL0_FIGURES[3]
DROP = (160, 105)
DROP_CELLS = {(3, 4), (3, 5), (4, 4)}
START = settings_text(dot1=b64("20"), dot2=b64("7"), dot4=board_text(set()), dot5=FIG_CORNER,
                      dot6=ROW)
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def bound_by_file_modes(test):
    """The words that start the game as a user the folders' modes bind: none
    for a normal user; root, which ignores them, becomes the user nobody."""
    if os.geteuid() != 0:
        return []
    probe = subprocess.run(NOBODY + ["true"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
    if probe.returncode != 0:
        reason = "root here cannot become the user nobody: " + probe.stderr.strip()
        print(reason)
        test.skipTest(reason)
    return NOBODY


class NeverLost(e2e.Scenario):

    def start_as(self, prefix, cwd=None):
        game = e2e.Game(self.display, cwd or self.workdir)
        self.games.append(game)
        return game.start(prefix)

    def drop(self, game):
        game.wait_shot("the saved board", lambda s: s.board_painted())
        game.drag_figure(*DROP, FIG_CORNER)
        game.release()
        game.wait_shot("the placed figure",
                       lambda s: s.board_painted() and s.occupied() == DROP_CELLS)

    def assertDropSaved(self):
        saved = self.saved()
        self.assertEqual((saved["record"], saved["score"], saved["board"], saved["fig"]),
                         (20, 8, board_text(DROP_CELLS), ROW))

    def test_signals_after_a_drop_save_and_end(self):
        for name in ("SIGTERM", "SIGINT", "SIGHUP"):
            with self.subTest(signal=name):
                # A folder of its own for each signal: one that fails leaves
                # its folder to look at and spoils none of the others.
                self.workdir = os.path.join(self.tmp, "work-" + name)
                os.makedirs(self.workdir)
                self.with_data(START)
                game = self.start_game()
                self.drop(game)
                game.proc.send_signal(getattr(signal, name))
                self.assertEqual(game.proc.wait(timeout=e2e.WAIT), 0, game.log_text())
                self.assertDropSaved()

    def test_display_lost_after_a_drop_saves(self):
        self.with_data(START)
        game = self.start_game()
        self.drop(game)
        self.display.xvfb.kill()
        game.proc.wait(timeout=e2e.WAIT)
        self.assertDropSaved()

    def test_second_copy_in_the_folder_leaves_everything(self):
        self.with_data(START)
        first = self.start_game()
        self.drop(first)
        before = sorted(os.listdir(self.path("mms")))
        second = e2e.Game(self.display, self.workdir)
        self.games.append(second)
        env = dict(self.display.env, QT_QPA_PLATFORM="xcb")
        second.proc = subprocess.Popen([e2e.PROGRAM], cwd=self.workdir, env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        box = e2e.wait_for("the box of the second copy", lambda: second.find_window(e2e.BOX_TITLE))
        text = second.box_text(box)
        self.assertIn(self.path("mms"), text)
        second.x("xdotool", "windowactivate", "--sync", str(box), check=False)
        second.x("xdotool", "key", "Return")
        self.assertEqual(second.proc.wait(timeout=e2e.WAIT), 1, "no window of its own")
        self.assertEqual(sorted(os.listdir(self.path("mms"))), before)
        self.assertEqual(self.read("mms", "set.ini"), START, "nothing saved by the second copy")
        self.assertClosesCleanly(first)
        self.assertDropSaved()

    def test_bad_file_kept_aside_when_bad_is_a_folder(self):
        bad = settings_text(dot1=b64("30"), dot2="12")
        self.with_data(bad)
        os.mkdir(self.path("mms", "set.ini.bad"))
        game = self.start_game()
        game.dismiss_box(game.wait_box())
        self.assertClosesCleanly(game)
        self.assertEqual(self.read("mms", "set.ini.bad.1"), bad)
        self.assertEqual(self.saved()["record"], 30)

    def test_folder_name_that_is_not_utf8(self):
        self.with_data(START)
        odd = os.path.join(os.fsencode(self.tmp), b"game\xff")
        os.rename(os.fsencode(self.workdir), odd)
        os.mkdir(self.workdir)  # the scenario's own folder stays for its cleanup
        game = self.start_as([], cwd=odd)
        self.drop(game)
        self.assertEqual(game.close(), 0, game.log_text())
        # The data was there all along: no line says it cannot be read.
        self.assertNotIn("tessarin:", game.log_text())
        with open(os.path.join(odd, b"mms", b"set.ini")) as f:
            pairs = dict(e2e.parse_settings(f.read()))
        self.assertEqual(pairs["dot4"], board_text(DROP_CELLS))
        self.assertNotIn(b"tessarin.lock", os.listdir(os.path.join(odd, b"mms")))

    def as_nobody(self, settings):
        prefix = bound_by_file_modes(self)
        self.with_data(settings)
        os.chmod(self.tmp, 0o755)
        mms = self.path("mms")
        if settings is not None:
            os.chmod(self.path("mms", "set.ini"), 0o666)
        os.chmod(mms, 0o555)
        self.addCleanup(self.remove_read_only_folder, mms)
        return self.start_as(prefix)

    def remove_read_only_folder(self, mms):
        # After tearDown: a normal user empties the folder once it may write it.
        if not self._outcome_failed() and os.path.isdir(mms):
            os.chmod(mms, 0o755)
            shutil.rmtree(self.tmp, ignore_errors=True)

    def test_read_only_folder_writable_file_saves_in_place(self):
        game = self.as_nobody(START)
        self.drop(game)
        self.assertClosesCleanly(game)
        self.assertDropSaved()

    def test_save_that_always_fails_asks_and_lets_the_player_go(self):
        game = self.as_nobody(None)
        game.wait_shot("the board", lambda s: s.board_painted())
        game.request_close()
        box = game.wait_box()
        self.assertEqual(game.box_text(box), "Unable to write to mms\\set.ini.")
        game.dismiss_box(box)
        for key in ("Return", "Escape"):
            game.request_close()
            box = game.wait_box()
            self.assertEqual(game.box_text(box), "Quit without saving?")
            game.x("xdotool", "windowactivate", "--sync", str(box), check=False)
            game.x("xdotool", "key", key)
            e2e.wait_for("the question to go", lambda: not game.find_window(e2e.BOX_TITLE))
            self.assertTrue(game.alive(), f"{key} keeps playing")
        game.request_close()
        box = game.wait_box()
        game.x("xdotool", "windowactivate", "--sync", str(box), check=False)
        game.x("xdotool", "key", "Tab", "space")
        self.assertEqual(game.proc.wait(timeout=e2e.WAIT), 0)
        self.assertFalse(os.path.exists(self.path("mms", "set.ini")))

    def test_oversized_and_non_regular_files_under_a_memory_limit(self):
        self.with_data(START)
        # AddressSanitizer reserves terabytes of address space for its shadow
        # memory: a sanitizer build runs this without the limit, which the
        # plain build of the same suite keeps.
        limit = [] if "ASAN_OPTIONS" in os.environ else ["prlimit", "--as=%d" % (3 << 30), "--"]
        mms = self.path("mms")
        # Sparse files: large to the game, nothing on the disk.
        for name in os.listdir(mms):
            if name.endswith(".wav"):
                with open(os.path.join(mms, name), "r+b") as f:
                    f.seek(12)
                    f.truncate(1 << 30)
        with open(os.path.join(mms, "fon.bmp"), "r+b") as f:
            f.truncate(int(2.7 * (1 << 30)))
        big = START + "\n" * (2 << 20)
        with open(os.path.join(mms, "set.ini"), "w") as f:
            f.write(big)
        game = self.start_as(limit)
        box = game.wait_box()
        self.assertEqual(game.box_text(box),
                         "Unable to read mms\\set.ini: the file is larger than 1 MiB.")
        game.dismiss_box(box)
        self.assertClosesCleanly(game)
        self.assertEqual(os.path.getsize(self.path("mms", "set.ini.bad")), len(big))
        self.assertEqual(self.saved()["score"], 0)

        # A FIFO and a link to /dev/zero: a start that does not hang, and a
        # window the player can leave.
        for kind in ("fifo", "zero"):
            with self.subTest(kind=kind):
                for name in os.listdir(mms):
                    if name.startswith("set.ini"):
                        os.remove(os.path.join(mms, name))
                if kind == "fifo":
                    os.mkfifo(os.path.join(mms, "set.ini"))
                else:
                    # Where only root may read /dev/zero, /dev/full: endless zeros too.
                    zero = "/dev/zero" if os.access("/dev/zero", os.R_OK) else "/dev/full"
                    os.symlink(zero, os.path.join(mms, "set.ini"))
                game = self.start_as(limit)
                # Said at the start, as for any settings file that cannot be
                # read; the start ends there, before the bitmap is read.
                box = game.wait_box()
                self.assertEqual(game.box_text(box),
                                 "Unable to read mms\\set.ini: not a regular file.")
                game.dismiss_box(box)
                game.request_close()
                game.dismiss_box(game.wait_box())
                game.request_close()
                box = game.wait_box()
                game.x("xdotool", "windowactivate", "--sync", str(box), check=False)
                game.x("xdotool", "key", "Tab", "space")
                self.assertEqual(game.proc.wait(timeout=e2e.WAIT), 0)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
