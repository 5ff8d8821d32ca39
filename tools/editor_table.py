#!/usr/bin/env python3
"""Prints the editors' cost table from Google Benchmark JSON files of the editor benchmarks.

Every deliverable's window has the rows "EditorCost/<deliverable>/<measure>" (bench/support/
EditorCost.h): its opening, its full repaints at the opening and the largest size, a timer tick
with the readings held and one with moving meters (each with the paint of what it asked to
repaint), and the message thread's share of one core over an open window with music-like input
and with silence. Repeated runs are reduced to their fastest repetition, as in bench_table.py.
A figure past its target is marked with "!", and the targets missed are listed under the table."""

import sys

from bench_table import load

MEASURES = ["open", "repaintOpening", "repaintLargest", "tickSteady", "tickMoving", "shareMusic", "shareSilence"]
HEADINGS = ["open ms", "repaint ms", "repaint largest ms", "tick steady us", "tick moving us",
            "% core, music", "% core, silence"]
RACK = "Kolvarium"


def in_unit(row, unit):
    """A row's time in the unit asked for, whatever unit the run reported it in."""
    scale = {"ns": 1.0e-9, "us": 1.0e-6, "ms": 1.0e-3, "s": 1.0}
    return row["real_time"] * scale[row.get("time_unit", "ns")] / scale[unit]


def figure(measure, row):
    if measure in ("open", "repaintOpening", "repaintLargest"):
        return in_unit(row, "ms")
    if measure in ("tickSteady", "tickMoving"):
        return in_unit(row, "us")
    return row["pct_core"]


def target(deliverable, measure):
    """The measure's target for the deliverable, or None where it has none."""
    return {
        "open": 150.0 if deliverable == RACK else 50.0,
        "repaintOpening": 16.0,
        "shareMusic": 3.0,
        "shareSilence": 1.0,
    }.get(measure)


def main():
    rows = load(sys.argv[1:])
    table = {}
    order = []
    for r in rows:
        parts = r["name"].split("/")
        if len(parts) < 3 or parts[0] != "EditorCost":
            continue
        deliverable, measure = parts[1], parts[2]
        if deliverable not in table:
            table[deliverable] = {}
            order.append(deliverable)
        if r.get("error_occurred"):
            sys.exit("editor_table.py: %s failed: %s" % (r["name"], r.get("error_message", "")))
        table[deliverable][measure] = figure(measure, r)
    if not order:
        sys.exit("editor_table.py: no EditorCost/ rows in " + ", ".join(sys.argv[1:]))

    print("| Deliverable | " + " | ".join(HEADINGS) + " |")
    print("|---" * (len(HEADINGS) + 1) + "|")
    missed = []
    for deliverable in order:
        cells = []
        for measure in MEASURES:
            value = table[deliverable].get(measure)
            if value is None:
                cells.append("—")
                continue
            text = "%.1f" % value if value >= 10 or measure.startswith("share") else "%.2f" % value
            limit = target(deliverable, measure)
            if limit is not None and value >= limit:
                text += " !"
                missed.append("%s %s %s (target %g)" % (deliverable, measure, text[:-2], limit))
            cells.append(text)
        print("| %s | %s |" % (deliverable, " | ".join(cells)))
    print()
    if missed:
        print("Targets missed: " + "; ".join(missed) + ".")
    else:
        print("Every target met.")


if __name__ == "__main__":
    main()
