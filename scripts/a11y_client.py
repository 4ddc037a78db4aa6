#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in for a screen reader on the accessibility bus: it listens to what
# a screen reader listens to (focus, selection, children, active descendant,
# text and state changes) and, for each event, asks the object what a screen
# reader asks: its name, role, state, child count and, for a table, the
# selected rows. Every second it also walks each application's tree as a
# screen reader's review mode does, reading up to 60 children of each
# object (a table's visible rows and more). Used by scripts/monitor_timings.sh.
import sys
import time

import pyatspi
from gi.repository import GLib

asked = 0
slowest = 0.0  # seconds: the longest answer to one event or one review


def timed(f):
    def run(*args):
        global slowest
        begun = time.monotonic()
        result = f(*args)
        slowest = max(slowest, time.monotonic() - begun)
        return result
    return run


@timed
def on_event(event):
    global asked
    source = event.source
    try:
        source.name
        source.getRole()
        source.getState()
        n = source.childCount
        table = source.queryTable() if n > 0 else None
        if table is not None:
            table.getSelectedRows()
        asked += 1
    except Exception:
        pass


for kind in ("object:state-changed:focused", "object:selection-changed",
             "object:children-changed", "object:active-descendant-changed",
             "object:text-changed", "object:property-change:accessible-name",
             "object:visible-data-changed", "window:activate"):
    pyatspi.Registry.registerEventListener(on_event, kind)


walked = 0


def walk(node, depth):
    global walked
    walked += 1
    try:
        node.name
        node.getRole()
        n = node.childCount
    except Exception:
        return
    if depth >= 8:
        return
    for i in range(min(n, 60)):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            walk(child, depth + 1)


@timed
def review():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None:
            walk(app, 0)
    return True


def report():
    print(f"a11y client: {asked} events asked about, {walked} objects read, "
          f"slowest answer {slowest * 1000:.1f} ms", file=sys.stderr, flush=True)
    return True


GLib.timeout_add_seconds(1, review)
GLib.timeout_add_seconds(5, report)
pyatspi.Registry.start()
