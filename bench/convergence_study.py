#!/usr/bin/env python3
"""Convergence study of the load-case iteration: a sweep of generated piles analysed with the
command-line host, and the distribution of the iterations they need.

    /usr/bin/python3 bench/convergence_study.py [--mervik build/mervik] [--configs 120]
        [--work DIR] [--seed 7] [--csv FILE]

Every configuration is one pile section type, one p-y model (every model with a curve), one head
condition (free, fixed, loaded by a moment with the shear) and one unit system (US or SI). Its
capacity load, the head shear at which the largest bending moment reaches the nominal moment
capacity Mn of the section, is found first by a search on the shear with a generous iteration
limit (1000); where the pile or the soil fails before the moment reaches Mn, the largest shear
that converged stands in for it. The sweep then analyses every configuration at 10, 30, 50, 75
and 95 % of that load with the default limit of 100 iterations, and prints the distribution of
the iterations, the failures and the configurations that needed more than 100 iterations.

Runs go through `mervik batch` (two threads); values come from its summary CSV (head shear,
head deflection, maximum moment) and from the plot records (Mn), the iterations from the message
files. With --csv every case's head deflection and maximum moment are kept (computation units),
so that two builds can be compared case by case.
"""
import argparse
import collections
import csv
import math
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# ------------------------------------------------------------------------ units
# Factor from the US customary value to the SI value of the input, by the kind of a value.
SI = {
    "ft": 0.3048,            # ft -> m
    "in": 25.4,              # section dimension in -> mm
    "in2": 645.16,           # bar area in^2 -> mm^2
    "psi": 6.894757,         # psi -> kPa
    "lb": 0.004448222,       # lbs -> kN
    "inlb": 1.129848e-4,     # in-lb -> kN-m
    "pcf": 0.1570875,        # pcf -> kN/m^3
    "psf": 0.04788026,       # psf -> kPa
    "pci": 271.4471,         # pci -> kN/m^3
    "m": 0.0254,             # elastic blocks and curves: in -> m
    "m2": 6.4516e-4,         # in^2 -> m^2
    "m4": 4.162314e-7,       # in^4 -> m^4
    "lbin2": 2.869881e-6,    # lb-in^2 -> kN-m^2
    "curv": 39.37008,        # 1/in -> 1/m
    "lbperin": 0.1751268,    # lb/in -> kN/m
    "-": 1.0,
}


def value(v, kind, si):
    return v * SI[kind] if si else v


def fmt(v):
    return repr(float(v)) if not isinstance(v, str) else v


# ------------------------------------------------------------------------ sections
# Each section is a list of lines; a line is a text or a list of (value, kind) pairs.
CONCRETE = lambda fc: [[(fc, "psi")], [(0.75, "in")], "Use default concrete tensile strength",
                       "Use internal stress-strain curve for concrete"]


def bars_circle(n, db, area, cover):
    return ["Rebar Arrangement Not Same As Section Above", "Rebar in circle", [(60000.0, "psi")],
            [(29.0e6, "psi")], [(n, "-")], [(1, "-")], [(db, "in")], [(area, "in2")], [(cover, "in")],
            [(0.0, "in")]]


def autostrands(grade, size, n, pi, cover, pattern):
    return ["Autoposition strands", [(grade, "-")], [(size, "-")], [(n, "-")], [(pi, "lb")], [(0.2, "-")],
            [(cover, "in")], [(pattern, "-")]]


def section_lines(code, length):
    L = [(length, "ft")]
    if code == 0:  # 18 x 24 in rectangle (24 in the direction of loading), four #8 bars
        return [L, [(24.0, "in")], [(18.0, "in")]] + CONCRETE(4000.0) + [
            "Rebar Arrangement Not Same As Section Above", "Rebar in noncircular pattern", [(60000.0, "psi")],
            [(29.0e6, "psi")], [(4, "-")]] + [
            [(k, "-"), (8, "-"), (1.0, "in"), (0.79, "in2"), (x, "in"), (y, "in")]
            for k, (x, y) in enumerate([(-6.0, -9.0), (6.0, -9.0), (-6.0, 9.0), (6.0, 9.0)], 1)]
    if code == 1:
        return [L, [(36.0, "in")]] + CONCRETE(4000.0) + bars_circle(12, 1.0, 0.79, 3.0)
    if code == 2:
        return [L, [(36.0, "in")], [(0.5, "in")], [(36000.0, "psi")], [(29.0e6, "psi")]] + CONCRETE(4000.0) + [
            "No rebar"]
    if code in (3, -3):
        return [L, [(36.0, "in")], [(0.5, "in")], [(36000.0, "psi")], [(29.0e6, "psi")], [(12.0, "in")],
                [(0.5, "in")], [(36000.0, "psi")], [(29.0e6, "psi")]] + CONCRETE(4000.0) + ["No rebar"]
    if code == 4:
        return [L, [(24.0, "in")], [(0.5, "in")], [(36000.0, "psi")], [(29.0e6, "psi")]]
    if code == 5:
        return [L, [(24.0, "in")]] + CONCRETE(6000.0) + autostrands(1, 6, 12, 500000.0, 3.0, 0)
    if code == 6:
        return [L, [(36.0, "in")], [(26.0, "in")]] + CONCRETE(6000.0) + autostrands(1, 6, 16, 660000.0, 3.0, 0)
    if code == 7:
        return [L, [(18.0, "in")], [(0.75, "in")]] + CONCRETE(6000.0) + autostrands(1, 4, 12, 370000.0, 2.5, 1)
    if code == 8:
        return [L, [(24.0, "in")], [(12.0, "in")], [(0.75, "in")]] + CONCRETE(6000.0) + autostrands(
            1, 4, 16, 490000.0, 3.0, 1)
    if code == 9:
        return [L, [(24.0, "in")]] + CONCRETE(6000.0) + autostrands(1, 4, 12, 370000.0, 3.0, 0)
    if code == 10:
        return [L, [(30.0, "in")], [(16.0, "in")]] + CONCRETE(6000.0) + autostrands(1, 4, 16, 490000.0, 3.0, 0)
    if code == 11:  # a 24 in by 0.5 in steel pipe as an elastic section
        return [L, [(3, "-")], [(29.0e6, "psi")], [(24.0, "m")], [(24.0, "m")], [(0.5, "m")], [(0.5, "m")],
                [(36.9, "m2")], [(36.9, "m2")], [(2549.0, "m4")], [(2549.0, "m4")]]
    if code == 12:  # an HP 14x89 strong axis, elastic-plastic
        return [L, [(4, "-")], [(29.0e6, "psi")], [(5.1e6, "inlb")], [(14.7, "m")], [(13.8, "m")],
                [(0.615, "m")], [(0.615, "m")], [(26.1, "m2")], [(904.0, "m4")]]
    if code == 13:  # a 24 in shaft, moment against EI
        pts = [(0.0, 4.7e10), (2.0e6, 4.0e10), (4.0e6, 2.0e10), (6.0e6, 6.0e9)]
        return [L, [(24.0, "in")], [(1, "-")], [(0.0, "lb")], [(len(pts), "-")]] + [
            line for m, ei in pts for line in ([(m, "inlb")], [(ei, "lbin2")])]
    if code == -13:  # the same relation by moment and curvature
        pts = [(1.0e6, 1.0e6 / 4.35e10), (2.0e6, 5.0e-5), (4.0e6, 2.0e-4), (6.0e6, 1.0e-3)]
        return [L, [(24.0, "in")], [(1, "-")], [(0.0, "lb")], [(len(pts), "-")]] + [
            line for m, phi in pts for line in ([(m, "inlb")], [(phi, "curv")])]
    raise ValueError(code)


SECTION_TYPES = [0, 1, 2, 3, -3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -13]
# Nominal capacity of the elastic section (whose relation has no limit): the yield moment of the
# pipe it stands for, fy * I / c = 36000 * 2549 / 12 in-lb.
ELASTIC_CAPACITY_INLB = 36000.0 * 2549.0 / 12.0


# ------------------------------------------------------------------------ soils
def layer(code, top, bottom, top_line, bottom_line):
    return [[(code, "-"), (top, "ft"), (bottom, "ft")], top_line, bottom_line]


def soil_layers(code, depth):
    clay_top = layer(1, 0.0, 10.0, [(50.0, "pcf"), (400.0, "psf"), (0.02, "-")],
                     [(50.0, "pcf"), (600.0, "psf"), (0.02, "-")])
    if code == 1:
        return [layer(1, 0.0, depth, [(50.0, "pcf"), (500.0, "psf"), (0.01, "-")],
                      [(50.0, "pcf"), (1200.0, "psf"), (0.01, "-")])]
    if code == 2:
        return [layer(2, 0.0, depth, [(60.0, "pcf"), (2000.0, "psf"), (0.005, "-"), (0.0, "pci")],
                      [(60.0, "pcf"), (4000.0, "psf"), (0.005, "-"), (0.0, "pci")])]
    if code == 3:
        return [layer(3, 0.0, depth, [(115.0, "pcf"), (1500.0, "psf"), (0.005, "-")],
                      [(115.0, "pcf"), (3000.0, "psf"), (0.005, "-")])]
    if code == 4:
        return [layer(4, 0.0, depth, [(120.0, "pcf"), (2000.0, "psf"), (0.005, "-"), (1000.0, "pci")],
                      [(120.0, "pcf"), (3000.0, "psf"), (0.005, "-"), (1000.0, "pci")])]
    if code in (5, 6):
        return [layer(code, 0.0, depth, [(60.0, "pcf"), (34.0, "-"), (60.0, "pci")],
                      [(60.0, "pcf"), (34.0, "-"), (60.0, "pci")])]
    if code == 7:
        return [layer(7, 0.0, 15.0, [(55.0, "pcf")], [(55.0, "pcf")]),
                layer(5, 15.0, depth, [(60.0, "pcf"), (36.0, "-"), (90.0, "pci")],
                      [(60.0, "pcf"), (36.0, "-"), (90.0, "pci")])]
    if code == 8:
        return [clay_top, layer(8, 10.0, depth, [(70.0, "pcf"), (400.0, "psi"), (60000.0, "psi"), (40.0, "-"),
                                                 (0.0001, "-")],
                                [(70.0, "pcf"), (400.0, "psi"), (60000.0, "psi"), (40.0, "-"), (0.0001, "-")])]
    if code == 9:
        return [clay_top, layer(9, 10.0, depth, [(70.0, "pcf"), (1500.0, "psi")],
                                [(70.0, "pcf"), (1500.0, "psi")])]
    if code == 10:
        return [layer(10, 0.0, 15.0, [(115.0, "pcf"), (1, "-"), (8.0, "-"), (0.0, "psi"), (0.0, "psi"), (0.0, "psi")],
                      [(115.0, "pcf"), (1, "-"), (16.0, "-"), (0.0, "psi"), (0.0, "psi"), (0.0, "psi")]),
                layer(10, 15.0, depth, [(60.0, "pcf"), (4, "-"), (0.0, "-"), (0.0, "psi"), (0.0, "psi"),
                                        (2000.0, "psi")],
                      [(60.0, "pcf"), (4, "-"), (0.0, "-"), (0.0, "psi"), (0.0, "psi"), (4000.0, "psi")])]
    if code == 11:
        return [layer(5, 0.0, 8.0, [(110.0, "pcf"), (32.0, "-"), (90.0, "pci")],
                      [(110.0, "pcf"), (32.0, "-"), (90.0, "pci")]),
                layer(11, 8.0, depth, [(60.0, "pcf"), (300.0, "psf"), (32.0, "-"), (0.0, "-"), (0.0, "pci")],
                      [(60.0, "pcf"), (500.0, "psf"), (32.0, "-"), (0.0, "-"), (0.0, "pci")])]
    if code == 12:
        return [layer(12, 0.0, depth, [(95.0, "pcf"), (200.0, "psi")], [(95.0, "pcf"), (400.0, "psi")])]
    if code == 13:
        return [layer(13, 0.0, depth, [(60.0, "pcf"), (100.0, "pci")], [(60.0, "pcf"), (100.0, "pci")])]
    if code == 14:
        curve = [[(0.0, "m"), (0.0, "lbperin")], [(0.1, "m"), (500.0, "lbperin")],
                 [(0.5, "m"), (1500.0, "lbperin")], [(2.0, "m"), (2000.0, "lbperin")]]
        return [[[(14, "-"), (0.0, "ft"), (depth, "ft")], [(60.0, "pcf"), (4, "-")]] + curve +
                [[(60.0, "pcf"), (4, "-")]] + curve]
    if code == 15:
        return [layer(15, 0.0, depth, [(50.0, "pcf"), (500.0, "psf"), (0.01, "-"), (0.25, "-")],
                      [(50.0, "pcf"), (1200.0, "psf"), (0.01, "-"), (0.25, "-")])]
    raise ValueError(code)


SOIL_MODELS = list(range(1, 16))
HEADS = ["free", "fixed", "moment"]
LEVER_IN = 120.0  # a moment-loaded head carries M = V * 10 ft


def render(lines, si):
    out = []
    for line in lines:
        if isinstance(line, str):
            out.append(line)
        else:
            out.append(" ".join(fmt(value(v, k, si)) if k != "-" else str(v) for v, k in line))
    return out


def input_text(config, shear_lb, max_iterations):
    section, soil, head, units = config
    si = units == "SI"
    length = 60.0
    lines = ["MERVIK6", "TITLE", f"Convergence study: section type {section}, p-y model {soil}, {head} head, {units}",
             "", "", "", "", "OPTIONS", "Units " + ("SI" if si else "USCS"), "UseLRFD NO", "ComputeKmatrix NO",
             "UseTipShear NO", "UseSoilMovement NO", "UsePYModifiers NO", "ComputeEIOnly NO",
             "Loading STATIC     0", f"MaxIterations {max_iterations}", "MaxDeflection 100.0",
             "Tolerance " + ("2.54E-7" if si else "1.0E-5"), "Increments 100", "PrintSummaryOnly YES",
             "PrintIncrement 10", "PrintPYCurves NO", "ComputeInteraction NO", "SECTIONS", "1", "1",
             str(section)]
    lines += render(section_lines(section, length), si)
    layers = soil_layers(soil, 70.0)
    lines += ["SOIL LAYERS", str(len(layers))]
    for lay in layers:
        lines += render(lay, si)
    V = value(shear_lb, "lb", si)
    if head == "free":
        load = f"1 1 {fmt(V)} 0.0 0.0 1"
    elif head == "fixed":
        load = f"1 2 {fmt(V)} 0.0 0.0 1"
    else:
        load = f"1 1 {fmt(V)} {fmt(value(shear_lb * LEVER_IN, 'inlb', si))} 0.0 1"
    lines += ["LOADING", "1", load, "0", "END"]
    return "\n".join(lines) + "\n"


# ------------------------------------------------------------------------ runs
ITERATION = re.compile(r"^Analysis Case\s+\d+,\s+Iteration\s+(\d+),")


class Outcome:
    def __init__(self, result, iterations, converged, max_moment, capacity, text, aided_from, head=math.nan):
        self.result, self.iterations, self.converged = result, iterations, converged
        self.head = head
        self.aided_from = aided_from
        self.max_moment, self.capacity, self.text = max_moment, capacity, text


def first_capacity(plot_path):
    """Mn of the first relation (plot record 4: count, thrust, Mn from column 16)."""
    try:
        with open(plot_path, errors="replace") as f:
            for line in f:
                if "Line 4 " in line:
                    return float(line[30:45])
    except (OSError, ValueError):
        pass
    return math.nan


def run_batch(mervik, work, named_inputs):
    """Analyses {name: text} with mervik batch; returns {name: Outcome}."""
    os.makedirs(work, exist_ok=True)
    paths = []
    for name, text in named_inputs.items():
        path = os.path.join(work, name + ".lp6")
        with open(path, "w") as f:
            f.write(text)
        paths.append(path)
    summary = os.path.join(work, "summary.csv")
    outcomes = {}
    for start in range(0, len(paths), 400):
        # Values in the computation units of the inputs; the summary's first line names the Mervik
        # that wrote it.
        subprocess.run([mervik, "batch", *paths[start:start + 400], "-j", "2", "--csv", summary,
                        "--computation-units"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(summary, newline="") as f:
            lines = [line for line in f if not line.startswith("#")]
            rows = {os.path.basename(r["input"])[:-4]: r for r in csv.DictReader(lines)}
        for path in paths[start:start + 400]:
            name = os.path.basename(path)[:-4]
            row = rows.get(name, {})
            stem = path[:-4]
            iterations = 0
            with open(stem + ".msg", errors="replace") as f:
                msg = f.read()
            for line in msg.splitlines():
                m = ITERATION.match(line)
                if m:
                    iterations = int(m.group(1))
            converged = "The convergence criteria have been met" in msg
            with open(stem + ".out", errors="replace") as f:
                aided = re.search(r"converged with \w+ deflection updates from iteration (\d+)", f.read())
            result = int(row.get("result") or 999)
            mmax = abs(float(row["max_moment"])) if row.get("max_moment") else math.nan
            capacity = first_capacity(stem + ".plt")
            head = float(row["head_deflection"]) if row.get("head_deflection") else math.nan
            outcomes[name] = Outcome(result, iterations, converged, mmax, capacity, msg,
                                     int(aided.group(1)) if aided else 0, head)
    return outcomes


def capacity_in_run_units(config, capacity):
    """Mn in the unit of the summary's maximum moment (in-lb or kN-m)."""
    section, _, _, units = config
    if section == 11:
        return value(ELASTIC_CAPACITY_INLB, "inlb", units == "SI")
    # The relation records give Mn in in-kips in US units, kN-m in SI.
    return capacity * 1000.0 if units == "USCS" else capacity


def find_capacity_loads(mervik, work, configs, rounds=10):
    """Head shear (lb) at which the largest moment reaches Mn, per configuration, by a search
    that brackets it and then halves the bracket in log scale."""
    low = {c: 0.0 for c in configs}
    high = {c: math.inf for c in configs}
    trial = {c: 20000.0 for c in configs}
    for r in range(rounds):
        named = {f"cap{r}_{i}": input_text(c, trial[c], 1000) for i, c in enumerate(configs)}
        outcomes = run_batch(mervik, os.path.join(work, f"capacity{r}"), named)
        for i, c in enumerate(configs):
            o = outcomes[f"cap{r}_{i}"]
            V = trial[c]
            mn = capacity_in_run_units(c, o.capacity)
            if o.converged and o.result <= 0 and o.max_moment < mn:
                low[c] = max(low[c], V)
            else:
                high[c] = min(high[c], V)
            if math.isinf(high[c]):
                ratio = mn / o.max_moment if o.converged and o.max_moment > 0 else 4.0
                trial[c] = V * min(max(ratio, 1.2), 8.0)
            elif low[c] == 0.0:
                trial[c] = V / 4.0
            else:
                trial[c] = math.sqrt(low[c] * high[c])
    return {c: (low[c] if low[c] > 0 else trial[c]) for c in configs}


def configurations(count, seed):
    rng = random.Random(seed)
    every = [(s, p, h, u) for s in SECTION_TYPES for p in SOIL_MODELS for h in HEADS for u in ("USCS", "SI")]
    rng.shuffle(every)
    chosen, seen = [], set()
    # First every section type, model, head and unit system at least once, then the rest at random.
    for c in every:
        keys = {("s", c[0]), ("p", c[1]), ("h", c[2]), ("u", c[3])}
        if not keys <= seen:
            chosen.append(c)
            seen |= keys
    for c in every:
        if len(chosen) >= count:
            break
        if c not in chosen:
            chosen.append(c)
    return chosen[:count]


FRACTIONS = [0.10, 0.30, 0.50, 0.75, 0.95]
# Beyond the capacity load: the end of such a case (with --beyond).
BEYOND = [1.5, 3.0]


def histogram(values):
    bins = [(1, 10), (11, 20), (21, 30), (31, 50), (51, 75), (76, 100), (101, 1000)]
    return {f"{a}-{b}": sum(1 for v in values if a <= v <= b) for a, b in bins}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--mervik", default=os.path.join(HERE, "..", "build", "mervik"))
    ap.add_argument("--configs", type=int, default=120)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--work", default=None)
    ap.add_argument("--csv", default=None, help="one row per case")
    ap.add_argument("--beyond", action="store_true",
                    help="also 1.5 and 3 times the capacity load, and how those cases end")
    ap.add_argument("--capacity-csv", default=None,
                    help="capacity loads to reuse (written by an earlier study when missing)")
    args = ap.parse_args()
    mervik = os.path.abspath(args.mervik)
    work = args.work or tempfile.mkdtemp(prefix="convergence_study_")
    configs = configurations(args.configs, args.seed)

    capacity = {}
    if args.capacity_csv and os.path.exists(args.capacity_csv):
        with open(args.capacity_csv, newline="") as f:
            for r in csv.DictReader(f):
                capacity[(int(r["section"]), int(r["soil"]), r["head"], r["units"])] = float(r["shear_lb"])
    missing = [c for c in configs if c not in capacity]
    if missing:
        capacity.update(find_capacity_loads(mervik, work, missing))
        if args.capacity_csv:
            with open(args.capacity_csv, "w", newline="") as f:
                w = csv.writer(f)
                w.writerow(["section", "soil", "head", "units", "shear_lb"])
                for c in sorted(capacity, key=str):
                    w.writerow([*c, repr(capacity[c])])

    named, cases = {}, {}
    for i, c in enumerate(configs):
        for f in FRACTIONS:
            name = f"case{i}_{int(f * 100)}"
            named[name] = input_text(c, f * capacity[c], 100)
            cases[name] = (c, f)
    outcomes = run_batch(mervik, os.path.join(work, "sweep"), named)
    if args.beyond:
        over, over_cases = {}, {}
        for i, c in enumerate(configs):
            for f in BEYOND:
                name = f"over{i}_{int(f * 100)}"
                over[name] = input_text(c, f * capacity[c], 100)
                over_cases[name] = (c, f)
        over_outcomes = run_batch(mervik, os.path.join(work, "beyond"), over)
        ends = collections.Counter()
        advice = 0
        for name, o in over_outcomes.items():
            ends["converged" if o.converged and o.result < 100 else f"result {o.result}"] += 1
            with open(os.path.join(work, "beyond", name + ".out"), errors="replace") as f:
                advice += "maximum number of iterations" in f.read()
        print(f"beyond the capacity load ({len(over)} cases at {BEYOND} times it):", dict(ends))
        print(f"  reports with advice on the iteration limit: {advice}")

    iterations, failures = [], []
    for name, (c, f) in cases.items():
        o = outcomes[name]
        if o.converged and o.result < 100:
            iterations.append(o.iterations)
        else:
            failures.append((name, c, f, o.result, o.iterations))
    if args.csv:
        with open(args.csv, "w", newline="") as fh:
            w = csv.writer(fh)
            w.writerow(["case", "section", "soil", "head", "units", "fraction", "shear_lb", "result", "converged",
                        "iterations", "remedy_from", "head_deflection", "max_moment"])
            for name, (c, f) in cases.items():
                o = outcomes[name]
                w.writerow([name, *c, f, repr(f * capacity[c]), o.result, int(o.converged), o.iterations,
                            o.aided_from or "", repr(o.head), repr(o.max_moment)])
    print(f"{len(cases)} cases of {len(configs)} configurations (work folder {work})")
    print(f"converged: {len(iterations)}, failed: {len(failures)}")
    if iterations:
        iterations.sort()
        print("iterations: median {}, 90 % {}, largest {}".format(
            iterations[len(iterations) // 2], iterations[int(0.9 * (len(iterations) - 1))], iterations[-1]))
        print("distribution:", histogram(iterations))
    aided = [(n, o.aided_from, o.iterations) for n, o in outcomes.items() if o.aided_from]
    print(f"converged with the relaxation: {len(aided)}", " ".join(f"{n} (from {a}, {i} iterations)" for n, a, i in aided))
    by_result = collections.Counter(r for *_, r, _ in failures)
    if failures:
        print("failures by result:", dict(by_result))
        for name, c, f, r, it in failures:
            print(f"  {name}: section {c[0]}, model {c[1]}, {c[2]} head, {c[3]}, {int(f * 100)} % of the capacity "
                  f"load: result {r} after {it} iterations")
    return 0


if __name__ == "__main__":
    sys.exit(main())
