#!/usr/bin/env python3
"""Prints the panels' paint table from Google Benchmark JSON files of kol_panel_bench.

Every painter and control ("Paint/<name>/<width>x<height>") is given in microseconds per paint
with the software renderer and as a ratio to the reference measured in the same run at the
same size ("PaintReference/<width>x<height>": a plain fillEllipse plus drawText of that area).
Names with a variant ("Paint/<name>/<variant>/<size>") show it after the name. Timer ticks
("PanelTick/..." and "LimiterPoll/...") follow in a table of their own. Repeated runs are
reduced to their fastest repetition, as in bench_table.py."""

import sys

from bench_table import load


def microseconds(row):
    """A row's time per paint in microseconds, whatever unit the run reported it in."""
    scale = {"ns": 1.0e-3, "us": 1.0, "ms": 1.0e3, "s": 1.0e6}[row.get("time_unit", "ns")]
    return row["real_time"] * scale


def main():
    rows = load(sys.argv[1:])
    reference = {}
    for r in rows:
        if r["name"].startswith("PaintReference/"):
            reference[r["name"].split("/")[1]] = microseconds(r)
    paints = [r for r in rows if r["name"].startswith("Paint/")]
    if not paints:
        sys.exit("paint_table.py: no Paint/ rows in " + ", ".join(sys.argv[1:]))

    print("| Painter or control | size | us per paint | x reference |")
    print("|---|---|---|---|")
    for r in paints:
        parts = r["name"].split("/")
        name, size = " ".join(parts[1:-1]), parts[-1]
        ratio = "%.1f" % (microseconds(r) / reference[size]) if size in reference else "—"
        print("| %s | %s | %.1f | %s |" % (name, size, microseconds(r), ratio))

    ticks = [r for r in rows if r["name"].startswith(("PanelTick/", "LimiterPoll/"))]
    if ticks:
        print()
        print("| Timer tick of a faceplate | us per tick |")
        print("|---|---|")
        for r in ticks:
            print("| %s | %.3f |" % (" ".join(r["name"].split("/")[1:]), microseconds(r)))


if __name__ == "__main__":
    main()
