# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game played by keyboard with Debian's Orca screen reader running, judged
by what Orca says: its debug log holds every utterance ("SPEECH OUTPUT").

The session is a player's: Xvfb and openbox, a session bus with the
accessibility bus, Orca started on them, and the game started with nothing
that switches its accessibility on but Orca itself. Keys go in through
xdotool, one at a time: before the next, the test waits until Orca has taken
every key event of the last one, has said the words it must bring and, in
the name box, until the caret stands where the key puts it (asked over
AT-SPI), with a bound wide enough for a loaded machine (Orca itself can
pause for seconds there). A chord's modifiers are let go only then, as a
hand lets go of Ctrl after the caret has moved: Orca reads a caret move by
the last key event it has heard, and with Ctrl let go first, a word move
would be read as a move by one letter.

As a blind player meets the game: the play, each panel opened and closed
after a placement, the name box's edit keys (End, Home, Ctrl+Left and
Ctrl+Right, Backspace, typing) and Orca's where-am-I (KP_Enter), in English
and on a Ukrainian desktop. Nothing hangs (every key is answered), nothing
is said twice (no line the board said comes back when a panel opens or
closes), and the name is read whole.
"""

import json
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text
from test_accessibility import CLIENT, pyatspi_python

# Orca's words for a key can take seconds under load; a hang takes forever.
HEARD_WITHIN = 60.0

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
]

# After the placement: each panel opened and closed, the name box edited with
# the keys a screen-reader user presses most, and where-am-I. Key, words, and
# where the name box's caret stands after it (None: the key is not the name
# box's). None of these keys may bring back anything the board said.
PANELS = [
    ("F1", ["Help panel", "How to play read only text",
            "Game for the development of logic, version 1.1",
            "In English. Tab leads to “ukr”, the help in Ukrainian."], None),
    ("Escape", ["Board, 10 by 10, 2 cells filled image"], None),
    ("ctrl+n", ["New game panel", "Your name text", "player"], 6),
    ("End", [], 6),
    # The word at the end of the text: the freeze of old.
    ("ctrl+Left", ["player"], 0),
    ("ctrl+Right", ["player"], 6),
    ("Home", ["p"], 0),
    ("End", ["blank"], 6),
    ("BackSpace", ["r"], 5),
    ("type:s", ["s"], 6),
    ("KP_Enter", ["Your name text", "playes"], 6),
    ("ctrl+Left", ["playes"], 0),
    ("Tab", ["START push button"], None),
    ("Tab", ["Close push button"], None),
    ("Escape", ["Board, 10 by 10, 2 cells filled image"], None),
    ("KP_Enter", ["Board, 10 by 10, 2 cells filled image"], None),
]
NAME_BOX = "Your name"

MORE_PLAY = [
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
    ("Tab", ["Refresh: next figure for 5 points push button"]),
    ("Tab", ["New game push button"]),
    ("Tab", ["Help push button"]),
    ("Tab", ["Sound effects check box checked"]),
]

# On a Ukrainian desktop, Orca in Ukrainian too: a shorter game that ends in
# a loss, with the same panels and edit keys.
UKRAINIAN_START = "Зчитувач екрана ввімкнено"
UKRAINIAN_PLAY = [
    ("h", ["Підказка: Вміщується, ряд 1, стовпці з 1 по 2: очистить 1 лінію, 2 очки. "
           "Enter розміщує її."]),
    ("Return", ["Розміщено: очищено 1 лінію, 2 очки, рахунок 5. Фігура: 3 клітинки: у "
                "верхньому ряду ліворуч, посередині і праворуч. Наступна: "]),
]
UKRAINIAN_PANELS = [
    ("F1", ["Довідка", "Game for the development of logic, version 1.1",
            "Англійською. Клавіша Tab веде до «ukr», довідки українською."], None),
    ("Tab", ["Українська", "Показує довідку українською"], None),
    ("Escape", ["Поле 10 на 10, заповнено 2 клітинки"], None),
    ("ctrl+n", ["Нова гра", "Ваше імʼя", "player"], 6),
    ("End", [], 6),
    ("ctrl+Left", ["player"], 0),
    ("ctrl+Right", ["player"], 6),
    ("Home", ["p"], 0),
    ("End", ["порожній"], 6),
    ("BackSpace", ["r"], 5),
    ("type:s", ["s"], 6),
    ("KP_Enter", ["Ваше імʼя", "playes"], 6),
    ("Tab", ["START", "Почати. Починає нову гру під цим імʼям."], None),
    ("Escape", ["Поле 10 на 10, заповнено 2 клітинки"], None),
]
UKRAINIAN_NAME_BOX = "Ваше імʼя"
UKRAINIAN_LOSS = [
    ("r", ["You LOST!", "New GAME", "Гру закінчено, остаточний рахунок: -5. Нова гра. Починає нову гру"]),
]


# The end of Orca's handling of one key event, in its debug log.
KEY_HANDLED = re.compile(r"^\^{5} (?:PROCESS|CONSUME) ATSPI_KEY_(PRESSED|RELEASED)_EVENT: ", re.M)


class OrcaLog:
    """Orca's debug log, read on from where it was read last: what it said,
    and the key events it has handled ("PRESSED" or "RELEASED", in order)."""

    def __init__(self, path):
        self.path = path
        self.read_to = 0
        self.speech = []
        self.keys = []

    def update(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.read_to)
                data = f.read()
        except OSError:
            return self
        # Whole lines only: the rest is read when it is complete.
        data = data[:data.rfind(b"\n") + 1]
        self.read_to += len(data)
        text = data.decode(errors="replace")
        self.speech += [m.group(1) for m in e2e.SPEECH_LINE.finditer(text)]
        self.keys += KEY_HANDLED.findall(text)
        return self


class CaretWatch:
    """The name box's caret as a screen reader has it (atspi_client.py
    caret): asked for, and given by each caret move the game raises."""

    def __init__(self, scenario, pid):
        log = open(os.path.join(scenario.tmp, "caret.log"), "wb")
        self.proc = subprocess.Popen([pyatspi_python(), CLIENT, "caret", str(pid)],
                                     env=scenario.display.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=log,
                                     preexec_fn=e2e._die_with_parent)
        scenario.children.append((self.proc, log))
        scenario.addCleanup(self.proc.stdin.close)
        self.answers = queue.Queue()
        self.moves = []
        ready = threading.Event()

        def read():
            for raw in self.proc.stdout:
                line = raw.decode(errors="replace").strip()
                if line == "ready":
                    ready.set()
                elif line:
                    got = json.loads(line)
                    (self.moves.append if "event" in got else self.answers.put)(got)
        threading.Thread(target=read, daemon=True).start()
        if not ready.wait(e2e.START_WAIT):
            raise e2e.E2EError("the caret watch did not start")

    def ask(self, name):
        """The caret and text of the showing editable text named `name`."""
        self.proc.stdin.write(name.encode() + b"\n")
        self.proc.stdin.flush()
        try:
            return self.answers.get(timeout=HEARD_WITHIN)
        except queue.Empty:
            raise e2e.E2EError(f"no answer about {name!r} over AT-SPI") from None


class OrcaSpeaks(e2e.AccessibleScenario):

    def keys_handled(self, mark, kind, count):
        """Whether Orca has handled `count` key events of `kind` since `mark`."""
        return self.orca.update().keys[mark:].count(kind) >= count

    def press(self, game, key, words, caret=None):
        """Sends one key, a chord ("ctrl+Left") or typed text ("type:TEXT"),
        and waits until it has done all it does: Orca has handled each of its
        key events and has said each of `words` after it (in order, each
        inside one utterance), and, when `caret` is given, the name box's
        caret stands there over AT-SPI. A chord's modifiers are held down
        until then. Returns what was said since the key."""
        orca = self.orca.update()
        start = len(orca.speech)
        modifiers = []
        mark = len(orca.keys)
        if key.startswith("type:"):
            typed = key[len("type:"):]
            game.type_text(typed)
            released = len(typed)
        else:
            *modifiers, last = key.split("+")
            if modifiers:
                game.x("xdotool", "keydown", *modifiers)
                e2e.wait_for(f"Orca to take {'+'.join(modifiers)}", lambda: self.keys_handled(
                    mark, "PRESSED", len(modifiers)), timeout=HEARD_WITHIN)
                mark = len(self.orca.keys)
            game.x("xdotool", "key", last)
            released = 1
        moves = len(self.caret_watch.moves)
        state = {}

        def heard():
            said = self.orca.update().speech[start:]
            at = 0
            for want in words:
                while at < len(said) and want not in said[at]:
                    at += 1
                if at == len(said):
                    return False
                at += 1
            return True

        def done():
            state["heard"] = heard()
            state["keys"] = self.keys_handled(mark, "RELEASED", released)
            if caret is not None:
                state["caret"] = self.caret_watch.ask(self.name_box)
                if state["caret"].get("caret") != caret:
                    return False
            return state["heard"] and state["keys"]
        try:
            e2e.wait_for(f"Orca to say {words!r} after {key}", done, timeout=HEARD_WITHIN)
            if modifiers:
                mark = len(self.orca.keys)
                game.x("xdotool", "keyup", *reversed(modifiers))
                e2e.wait_for(f"Orca to take the release of {'+'.join(modifiers)}",
                             lambda: self.keys_handled(mark, "RELEASED", len(modifiers)),
                             timeout=HEARD_WITHIN)
        except e2e.E2EError as error:
            raise e2e.E2EError(f"{error}\nOrca said after {key}:\n" +
                               "\n".join(self.orca.update().speech[start:]) +
                               f"\n{state}\ncaret moves: {self.caret_watch.moves[moves:]}"
                               f"\nthe game runs: {game.alive()}") from None
        # The caret a reader is told of is the caret it then finds.
        stale = [m for m in self.caret_watch.moves[moves:] if m.get("caret") != m.get("detail")]
        self.assertEqual(stale, [], f"caret moves after {key} answered with another caret")
        said = self.orca.update().speech[start:]
        self.transcript.append((key, said))
        return said

    def play(self, game, keys, announced):
        """Play keys: what they bring is the board's news, said once."""
        for key, words in keys:
            for line in self.press(game, key, words):
                # Orca's echo of the key itself ("return ") is no news.
                if not line.endswith(" "):
                    announced.add(line)

    def panels(self, game, keys, announced):
        """Keys that open, close or read a panel or the focus, or edit the
        name: nothing the board said before comes back."""
        for key, words, caret in keys:
            said = self.press(game, key, words, caret)
            echoed = [line for line in said if line in announced]
            self.assertEqual(echoed, [], f"said again after {key}: {said}")

    def assertNameWhole(self, name):
        """The name box was read with its whole name, never one letter short."""
        said = [line.rstrip(". ") for line in self.orca_speech()]
        self.assertIn(name, said)
        self.assertNotIn(name[:-1], said, "the name read without its last letter")

    def assertSaidOnce(self, prefixes):
        """Each long line of the board's (a placement, a refresh, a new game)
        was said once in the whole game."""
        said = self.orca_speech()
        long_lines = [line for line in said if line.startswith(prefixes)]
        repeated = sorted({line for line in long_lines if long_lines.count(line) > 1})
        self.assertEqual(repeated, [], "said more than once")

    def keep_transcript(self, name):
        path = os.path.join(self.tmp, "orca-transcript.txt")
        with open(path, "w") as f:
            for key, lines in self.transcript:
                f.write(f"[{key}]\n" + "".join(f"  {line}\n" for line in lines))
        wanted = os.environ.get(name)
        if wanted:
            shutil.copy(path, wanted)

    def start(self, name_box, started=None):
        self.start_orca(*([started] if started else []))
        self.orca = OrcaLog(self.orca_log)
        game = self.start_game()
        self.name_box = name_box
        self.caret_watch = CaretWatch(self, game.proc.pid)
        game.x("xdotool", "windowactivate", "--sync", str(game.window), check=False)
        self.transcript = []
        return game

    def test_keyboard_game_is_spoken(self):
        self.with_data(settings_text(dot1=b64("99"), dot2=b64("98"),
                                     dot4=board_text(OCCUPIED), dot5=FIG_PAIR, dot6=ROW))
        game = self.start(NAME_BOX)
        # The window and the board, which holds the keyboard, are said first.
        e2e.wait_for("the board to be said", lambda: any(
            "Board, 10 by 10, 10 cells filled" in line for line in self.orca_speech()),
            timeout=HEARD_WITHIN)
        said = self.orca_speech()
        self.assertIn("Tessarin v 1.2 frame.", said)
        self.assertTrue(any(line.startswith("Figure: 2 cells: top row left and middle. Next: "
                                            "3 cells: top row left, middle and right.")
                            for line in said), "\n".join(said))

        announced = set()
        self.play(game, PLAY, announced)
        self.panels(game, PANELS, announced)
        self.assertNameWhole("player")
        self.assertNameWhole("playes")
        self.play(game, MORE_PLAY, announced)

        for _ in range(19):
            self.play(game, [("r", ["Refreshed: minus 5 points, score "])], announced)
        lost = self.press(game, "r", ["You LOST! panel", "New GAME push button",
                                      "Game over, final score: -5. Starts a new game; the record stays"])
        self.assertFalse([line for line in lost if line.startswith("Refreshed")], lost)
        for key, words in AFTER_LOSS:
            self.press(game, key, words)
        # Still under the loss panel after Tab: no check box was said then.
        tab_after_loss = self.transcript[-len(AFTER_LOSS)][1]
        self.assertFalse([line for line in tab_after_loss if "check box" in line],
                         tab_after_loss)
        self.assertSaidOnce(("Placed", "Refreshed", "New game. ", "Hint"))
        self.assertTrue(game.alive())

        self.assertClosesCleanly(game)
        self.keep_transcript("TESSARIN_ORCA_TRANSCRIPT")

    def test_keyboard_game_is_spoken_in_ukrainian(self):
        self.display.env.update({"LANG": "uk_UA.UTF-8", "LANGUAGE": "", "LC_ALL": ""})
        self.with_data(settings_text(dot1=b64("99"), dot2=b64("3"),
                                     dot4=board_text(OCCUPIED), dot5=FIG_PAIR, dot6=ROW))
        game = self.start(UKRAINIAN_NAME_BOX, UKRAINIAN_START)
        e2e.wait_for("the board to be said", lambda: any(
            "Поле 10 на 10, заповнено 10 клітинок" in line for line in self.orca_speech()),
            timeout=HEARD_WITHIN)
        announced = set()
        self.play(game, UKRAINIAN_PLAY, announced)
        self.panels(game, UKRAINIAN_PANELS, announced)
        self.assertNameWhole("player")
        self.assertNameWhole("playes")
        self.play(game, [("r", ["Оновлено: мінус 5 очок, рахунок 0."])], announced)
        for key, words in UKRAINIAN_LOSS:
            self.press(game, key, words)
        self.assertSaidOnce(("Розміщено", "Оновлено", "Нова гра. ", "Підказка"))
        self.assertTrue(game.alive())
        self.assertClosesCleanly(game)
        self.keep_transcript("TESSARIN_ORCA_TRANSCRIPT_UK")


if __name__ == "__main__":
    argv = e2e.run_scenarios(sys.argv)
    for tool in ("dbus-daemon", e2e.BUS_LAUNCHER, "orca"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is missing (install the packages of tools/deps/e2e.txt)")
            sys.exit(0)
    unittest.main(argv=argv)
