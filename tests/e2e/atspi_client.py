# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of one running program, over AT-SPI.

Run with the system's Python (python3-pyatspi is a Debian package), with
DISPLAY and DBUS_SESSION_BUS_ADDRESS of the session the program runs in:

  atspi_client.py tree PID    prints the program's accessible tree as JSON
                              (one object per node) once its window is there
  atspi_client.py watch PID   prints "ready", then one JSON line per name,
                              value, text or checked state change the program
                              raises; PID 0
                              watches every program (each line names its
                              "pid"), and may be started before the program:
                              a program learns of the listener as it starts
  atspi_client.py press PID NAME [ACTION]
                              runs the Press action (or ACTION) of the node
                              named NAME
  atspi_client.py caret PID   prints "ready", then for every caret move the
                              program raises one JSON line: the offset the
                              event gives and the caret the text interface
                              answers while the event is handled; and for
                              each NAME read from standard input, one JSON
                              line with the caret and text of the showing
                              editable text of that name
  atspi_client.py textsweep PID
                              calls every text method of every showing text
                              object at every offset from -1 to one past the
                              end, by every boundary; prints one JSON object:
                              the objects, the calls, the failures, the time
"""

import json
import sys
import time

import pyatspi
from gi.repository import Atspi


def find_app(pid, timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        if time.monotonic() > deadline:
            raise SystemExit(f"no accessible application with process id {pid}")
        time.sleep(0.2)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def states(node):
    return sorted(pyatspi.stateToString(s) for s in node.getState().getStates())


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append({
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "actions": actions(node),
        "states": states(node),
        "depth": depth,
    })
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)
    return out


def tree(pid):
    app = find_app(pid)
    print(json.dumps(walk(app)), flush=True)


def watch(pid):
    if pid:
        find_app(pid)

    def on_event(event):
        source = event.source
        try:
            source_pid = source.get_process_id()
            if pid and source_pid != pid:
                return
            value = None
            try:
                value = source.queryValue().currentValue
            except NotImplementedError:
                pass
            print(json.dumps({"type": event.type, "role": source.getRoleName(),
                              "name": source.name, "value": value, "pid": source_pid,
                              "detail": event.detail1}),
                  flush=True)
        except Exception as error:  # a node gone meanwhile
            print(json.dumps({"type": event.type, "error": str(error)}), flush=True)

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name",
        "object:property-change:accessible-value", "object:text-changed",
        "object:state-changed:checked")
    print("ready", flush=True)
    pyatspi.Registry.start()


def press(pid, name, wanted="Press"):
    app = find_app(pid)
    found = pyatspi.findDescendant(app, lambda n: n.name == name)
    if found is None:
        raise SystemExit(f"no node named {name!r}")
    action = found.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == wanted:
            action.doAction(i)
            return
    raise SystemExit(f"{name!r} has no {wanted} action")


def caret(pid):
    from gi.repository import GLib

    app = find_app(pid)
    found = {}

    def say(**fields):
        print(json.dumps(fields), flush=True)

    def text_named(name):
        node = found.get(name)
        if node is None:
            node = pyatspi.findDescendant(app, lambda n: n.name == name and all(
                n.getState().contains(s) for s in (pyatspi.STATE_SHOWING,
                                                   pyatspi.STATE_EDITABLE)))
            if node is None:
                return None
            found[name] = node
        return node.queryText()

    def on_moved(event):
        try:
            if event.source.get_process_id() != pid:
                return
            text = event.source.queryText()
            say(event="caret-moved", name=event.source.name, detail=event.detail1,
                caret=text.caretOffset)
        except Exception as error:  # a node gone meanwhile
            say(event="caret-moved", error=str(error))

    def on_query(stream, condition):
        line = stream.readline()
        if not line:
            pyatspi.Registry.stop()
            return False
        name = line.rstrip("\n")
        try:
            text = text_named(name)
            if text is None:
                say(query=name, error="no showing editable text of that name")
            else:
                say(query=name, caret=text.caretOffset, text=text.getText(0, -1))
        except Exception as error:
            say(query=name, error=str(error))
        return True

    pyatspi.Registry.registerEventListener(on_moved, "object:text-caret-moved")
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_query)
    print("ready", flush=True)
    pyatspi.Registry.start()


BOUNDARIES = ("TEXT_BOUNDARY_CHAR", "TEXT_BOUNDARY_WORD_START", "TEXT_BOUNDARY_WORD_END",
              "TEXT_BOUNDARY_SENTENCE_START", "TEXT_BOUNDARY_SENTENCE_END",
              "TEXT_BOUNDARY_LINE_START", "TEXT_BOUNDARY_LINE_END")


def text_calls(text, offset, length, strings):
    """Every read of the text interface at `offset`, as (what, call) pairs;
    `strings`: whether the bridge offers GetStringAtOffset (Qt 6.4's does not)."""
    for name in BOUNDARIES:
        kind = getattr(pyatspi, name)
        for method in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
            yield (f"{method}({offset}, {name})",
                   lambda m=method, k=kind: getattr(text, m)(offset, k))
    for granularity in range(5 if strings else 0):  # char, word, sentence, line, paragraph
        yield (f"get_string_at_offset({offset}, {granularity})",
               lambda g=granularity: Atspi.Text.get_string_at_offset(text.obj, offset, g))
    yield f"getCharacterAtOffset({offset})", lambda: text.getCharacterAtOffset(offset)
    yield f"getAttributes({offset})", lambda: text.getAttributes(offset)
    yield f"getAttributeRun({offset})", lambda: text.getAttributeRun(offset, True)
    yield f"getCharacterExtents({offset})", lambda: text.getCharacterExtents(offset, 0)
    yield f"getRangeExtents({offset})", lambda: text.getRangeExtents(offset, offset + 2, 0)
    yield f"getText({offset}, -1)", lambda: text.getText(offset, -1)
    yield f"getText(-1, {offset})", lambda: text.getText(-1, offset)
    yield f"getText({offset}, {length + 1})", lambda: text.getText(offset, length + 1)
    yield f"getText({offset}, {offset - 1})", lambda: text.getText(offset, offset - 1)
    yield f"getSelection({offset})", lambda: text.getSelection(offset)


def unsupported(error):
    """A method Qt's bridge does not offer: an answer, not a failure."""
    text = str(error)
    return "UnknownMethod" in text or "not implemented" in text.lower()


def textsweep(pid):
    app = find_app(pid)
    # A game that hangs answers nothing: each call waits this long, then fails.
    Atspi.set_timeout(10000, 15000)
    objects, calls, failures = [], 0, []
    started = time.monotonic()
    nodes = []

    def gather(node):
        try:
            if node.getState().contains(pyatspi.STATE_SHOWING):
                node.queryText()
                nodes.append(node)
        except NotImplementedError:
            pass
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                gather(child)
    gather(app)
    for node in nodes:
        text = node.queryText()
        length = text.characterCount
        objects.append({"name": node.name, "role": node.getRoleName(), "length": length,
                        "text": text.getText(0, -1)})
        caret = text.caretOffset
        try:
            Atspi.Text.get_string_at_offset(text.obj, 0, 0)
            strings = True
        except Exception:
            strings = False
        for offset in range(-1, length + 2):
            for what, call in text_calls(text, offset, length, strings):
                calls += 1
                try:
                    call()
                except Exception as error:  # a D-Bus error or a timeout
                    if not unsupported(error):
                        failures.append(f"{node.name}: {what}: {error}")
            calls += 2
            try:
                text.setCaretOffset(offset)
                text.getNSelections()
            except Exception as error:
                failures.append(f"{node.name}: setCaretOffset({offset}): {error}")
            if len(failures) > 20:
                break
        try:
            text.setCaretOffset(caret)
            text.getOffsetAtPoint(0, 0, 0)
            text.getDefaultAttributes()
        except Exception as error:
            failures.append(f"{node.name}: {error}")
    print(json.dumps({"objects": objects, "calls": calls, "failures": failures,
                      "seconds": time.monotonic() - started}), flush=True)


if __name__ == "__main__":
    command, pid = sys.argv[1], int(sys.argv[2])
    if command == "tree":
        tree(pid)
    elif command == "watch":
        watch(pid)
    elif command == "caret":
        caret(pid)
    elif command == "textsweep":
        textsweep(pid)
    elif command == "press":
        press(pid, *sys.argv[3:5])
    else:
        raise SystemExit(f"unknown command {command}")
