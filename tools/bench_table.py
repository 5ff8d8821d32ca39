#!/usr/bin/env python3
"""Prints the performance table from Google Benchmark JSON files.

Every module figure is also given as a ratio against the bare cascade measured in the same
run (plain double-precision biquads, as many sections per channel as the module runs with
the benchmark's settings), so noisy machines still compare like with like. Repeated runs are
reduced to their fastest repetition."""

import json
import sys

# Second-order sections per channel (a first-order section counts as one) that each module
# benchmark runs with its settings; modules whose cost is not a filter cascade have none.
SECTIONS = {
    "PultecEq": 5, "PultecEqBusy": 5, "Api550aEqBusy": 5, "Neve1073EqBusy": 6, "Neve1081EqBusy": 8,
    "TridentArangeEqBusy": 12, "Ssl9kjEqBusy": 6, "Studer017Eq": 3, "Studer017EqBusy": 3,
    "Ssl9kjFilter": 3, "Neve1073StepFilter": 2, "Neve1081StepFilter": 3, "Hlf3cStepFilter": 4,
    "UreiFilter": 6, "Neve1073Preamp": 4, "Api312Preamp": 5,
}


def cost(row):
    """What a repetition is ranked by: its time per frame, or its whole time where it has none."""
    return row.get("ns_per_frame", row.get("real_time", 0.0))


def load(paths):
    """Every benchmark's row in the order the benchmarks are registered; where a run was
    repeated, only its fastest repetition, under the plain name: a shared machine's
    neighbours only ever slow a run down, so the fastest is the closest to the code's own
    cost."""
    rows = []
    for path in paths:
        with open(path) as f:
            fastest = {}
            for r in json.load(f)["benchmarks"]:
                if r.get("run_type") == "aggregate":
                    continue
                name = r.get("run_name", r["name"])
                key = (r.get("family_index", 0), r.get("per_family_instance_index", 0), name)
                if key not in fastest or cost(r) < cost(fastest[key]):
                    fastest[key] = dict(r, name=name)
            rows.extend(fastest[key] for key in sorted(fastest))
    return rows


def main():
    rows = load(sys.argv[1:])
    cascade = {}
    for r in rows:
        name = r["name"]
        if name.startswith("BM_BareCascade/"):
            _, sections, block = name.split("/")[:3]
            cascade[(int(sections), int(block))] = r["ns_per_frame"]

    print("| Module | block | ns per stereo frame | % of one core | sections | x bare cascade |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        name = r["name"]
        if (not name.startswith("BM_") or name.startswith("BM_BareCascade") or name.startswith("BM_SectionBank")
                or "ns_per_frame" not in r):
            continue
        module, block = name[3:].split("/")[:2]
        sections = SECTIONS.get(module)
        ratio = "—"
        if sections and (sections, int(block)) in cascade:
            ratio = "%.2f" % (r["ns_per_frame"] / cascade[(sections, int(block))])
        print("| %s | %s | %.1f | %.3f | %s | %s |" % (module, block, r["ns_per_frame"], r["pct_core"],
                                                      sections or "—", ratio))

    bank = {}
    for r in rows:
        if r["name"].startswith("BM_SectionBank/") and "ns_per_frame" in r:
            _, sections, block, wide = r["name"].split("/")[:4]
            bank[(int(sections), int(block), wide == "1")] = r["ns_per_frame"]
    if bank:
        print()
        print("| Section bank | block | bare cascade ns | SSE2 bank ns | x bare | AVX2 bank ns | x bare |")
        print("|---|---|---|---|---|---|---|")
        for sections, block in sorted({(s, b) for s, b, _ in bank}):
            bare = cascade.get((sections, block))
            cells = []
            for wide in (False, True):
                ns = bank.get((sections, block, wide))
                cells.append("—" if ns is None else "%.1f" % ns)
                cells.append("—" if ns is None or not bare else "%.2f" % (ns / bare))
            print("| %d sections | %d | %s | %s |" % (sections, block, "—" if not bare else "%.1f" % bare,
                                                    " | ".join(cells)))

    print()
    print("| Deliverable | block | ns per stereo frame | % of one core |")
    print("|---|---|---|---|")
    for r in rows:
        if r["name"].startswith("Audio/") or r["name"].startswith("AudioBusy/"):
            parts = r["name"].split("/")
            label = parts[1].replace("_", " ") + (", every band working" if parts[0] == "AudioBusy" else "")
            print("| %s | %s | %.1f | %.3f |" % (label, parts[2], r["ns_per_frame"], r["pct_core"]))

    print()
    print("| Deliverable | instantiate ms | first prepare ms | destroy ms | save + restore ms |")
    print("|---|---|---|---|---|")
    for r in rows:
        if r["name"].startswith("Lifecycle/"):
            print("| %s | %.2f | %.2f | %.2f | %.2f |" % (r["name"].split("/")[1].replace("_", " "), r["instantiate_ms"],
                                                        r["prepare_ms"], r["destroy_ms"], r["save_restore_ms"]))


if __name__ == "__main__":
    main()
