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
"""

import json
import sys
import time

import pyatspi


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


if __name__ == "__main__":
    command, pid = sys.argv[1], int(sys.argv[2])
    if command == "tree":
        tree(pid)
    elif command == "watch":
        watch(pid)
    elif command == "press":
        press(pid, *sys.argv[3:5])
    else:
        raise SystemExit(f"unknown command {command}")
