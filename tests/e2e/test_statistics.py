# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The "Statistics" dialog as a screen reader meets it, over AT-SPI: opened
from the keyboard (Ctrl+T), its summary line read as a label and as the
chart's description, the numbers as a table, and Tab from the summary to the
chart."""

import json
import shutil
import subprocess
import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text
from test_accessibility import CLIENT, pyatspi_python

TITLE = "Statistics"
# Two games summed up and three listed: five games, the best 3000 long ago,
# the last three 45, 1600 and 20 (a mean of 555).
HISTORY = """[history]
version=1
earlier=2,3000,5000,4,100,1,1,0,0,0,0,0,0,0,0,0,0,0
[games]
1,2025-03-07 18:04:09,-3,45,0,30,4,2,300,Olena
2,2025-03-07 18:20:00,12,1600,2,90,20,5,1200,Ada
3,2025-03-08 09:00:00,-1,20,0,15,1,1,90,Olena
[end]
games=3
"""
SUMMARY = "Last 3 games: best 1,600, mean 555"


class Statistics(e2e.AccessibleScenario):

    def setUp(self):
        super().setUp()
        self.display.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.python = pyatspi_python()

    def tree(self, game):
        result = subprocess.run([self.python, CLIENT, "tree", str(game.proc.pid)],
                                env=self.display.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30)
        if result.returncode != 0:
            raise e2e.E2EError(result.stderr.decode(errors="replace"))
        return json.loads(result.stdout.decode())

    def nodes_when(self, game, what, test):
        """The accessible tree once test(nodes) holds."""
        found = []

        def probe():
            nodes = self.tree(game)
            found[:] = nodes
            return test(nodes)
        try:
            e2e.wait_for(what, probe)
        except e2e.E2EError:
            raise e2e.E2EError(f"timed out waiting for {what} in\n" + "\n".join(
                f"{n['role']}: {n['name']!r} {n['description']!r} {n['states']}" for n in found))
        return found

    def test_summary_chart_and_table_reach_a_screen_reader(self):
        self.with_data(settings_text(dot1=b64("20"), dot2=b64("7"), dot4=board_text(set()),
                                     dot5="110100000", dot6="111000000"))
        with open(self.path("mms", "history.ini"), "w", encoding="utf-8") as f:
            f.write(HISTORY)
        game = self.start_game()
        game.wait_shot("the saved board", lambda s: s.board_painted())
        game.x("xdotool", "windowactivate", "--sync", str(game.window), check=False)
        game.x("xdotool", "key", "ctrl+t")
        dialog = e2e.wait_for("the statistics dialog", lambda: game.find_window(TITLE))

        def by(nodes, name, role):
            return [n for n in nodes if n["name"] == name and n["role"] == role]

        nodes = self.nodes_when(game, "the summary, the chart and the table", lambda nodes: (
            by(nodes, SUMMARY, "label") and by(nodes, "Scores of the last games", "image") or
            by(nodes, "Scores of the last games", "filler")) and by(nodes, "Numbers", "table"))
        chart = [n for n in nodes if n["name"] == "Scores of the last games"][0]
        self.assertEqual(chart["description"], SUMMARY)
        levels = [n for n in nodes if n["name"] == "Games by peak level" and n["description"]]
        self.assertTrue(levels, "the bars of levels have a name: " + repr([
            (n["role"], n["name"], n["description"]) for n in nodes if "level" in n["name"]]))
        self.assertEqual(levels[0]["description"], "Games by peak level: 0: 3, 1: 1, 2: 1")
        # The numbers, cell by cell, as a table reads them.
        cells = [n["name"] for n in nodes if n["role"] == "table cell"]
        for what, value in (("Games played", "5"), ("Best score", "3,000"),
                            ("Mean score of the last 3 games", "555"),
                            ("Longest game", "1:23:20"), ("Refreshes per game", "2.4"),
                            ("Last game ended", "2025-03-08 09:00")):
            self.assertIn(what, cells)
            self.assertEqual(cells[cells.index(what) + 1], value, what)

        # Without a mouse: the summary has the focus first, Tab takes it to the chart.
        game.x("xdotool", "windowactivate", "--sync", str(dialog), check=False)
        self.nodes_when(game, "the summary focused", lambda nodes: any(
            "focused" in n["states"] for n in by(nodes, SUMMARY, "label")))
        game.x("xdotool", "key", "Tab")
        self.nodes_when(game, "the chart focused", lambda nodes: any(
            "focused" in n["states"] for n in nodes if n["name"] == "Scores of the last games"))
        game.x("xdotool", "key", "Escape")
        e2e.wait_for("the dialog to close", lambda: not game.find_window(TITLE))


if __name__ == "__main__":
    argv = e2e.run_scenarios(sys.argv)
    for tool in ("dbus-daemon", e2e.BUS_LAUNCHER):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is missing: install the packages of tools/deps/e2e.txt")
    unittest.main(argv=argv)
