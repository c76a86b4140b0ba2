"""The printed table: per side the medians, then the paired ratios, the goals and the verdict."""

import statistics

from .measuring import FIGURES, FIGURE_NAMES, detection_rate, judge, paired_ratios, values

ROW = "{:<50} {:<13} {:>10} {:>10} {:>10} {:>10}  {}"
WIDTH = 118


def seconds(value):
    return f"{value:.3f} s"


def megabytes(value):
    return f"{value:.1f} MB"


def ratio(value):
    return f"{value:.2f}x"


def line(name="", program="", wall="", cpu="", rss="", wall_min="", text=""):
    print(ROW.format(name, program, wall, wall_min, cpu, rss, text).rstrip())


def side_row(case, name, side, text=""):
    walls = values(case, side, "wall")
    line(name, side.label, seconds(statistics.median(walls)), seconds(statistics.median(values(case, side, "cpu"))),
         megabytes(statistics.median(values(case, side, "rss"))), seconds(min(walls)), text)


def verdict(case):
    """The row's verdict text, and whether it met its goals (None: not judged here)."""
    if case.skipped:
        return case.skipped, None
    if case.failed:
        return "FAILS: " + case.failed, False
    if case.mismatch:
        return "FAILS: the outputs differ: " + case.mismatch, False
    exceeded = judge(case)
    if not exceeded:
        return "meets its goals", True
    return "FAILS: " + "; ".join(
        f"{FIGURE_NAMES[figure]} {value:.2f}x > {bound:.2f}x (+{100 * (value / bound - 1):.0f} %)"
        for figure, value, bound in exceeded), False


def print_comparison(case):
    """Rows of one comparison; returns whether it met its goals (None: not judged)."""
    text, met = verdict(case)
    if case.failed or case.skipped or not case.ours.runs:
        line(case.name, case.ours.label, text=text)
        return met
    side_row(case, case.name, case.ours)
    if not case.has_reference():
        line(text=text)
        return met
    side_row(case, "", case.reference)
    if not case.mismatch:
        medians = [statistics.median(paired_ratios(case, figure)) for figure in FIGURES]
        minima = [min(paired_ratios(case, figure)) for figure in FIGURES]
        rounds = len(case.ours.runs)
        line("", "ours/ref med", *map(ratio, medians), "", f"median of {rounds} paired ratios (one per round)")
        line("", "ours/ref min", *map(ratio, minima), "", "their minimum")
    line("", "goal", *(f"≤ {ratio(case.bounds.of(figure))}" for figure in FIGURES), "", text)
    if case.check_note:
        line(text=case.check_note)
    return met


def print_rate(case, goal_mb_s):
    """The legal reference detection: no reference tool, a rate goal."""
    if case.failed:
        line(case.name, case.ours.label, text="FAILS: " + case.failed)
        return False
    side_row(case, case.name, case.ours)
    process_rate = case.input_bytes / 1e6 / statistics.median(values(case, case.ours, "wall"))
    rates = [rate for rate in (detection_rate(run["stderr"]) for run in case.ours.runs) if rate]
    detect = statistics.median(rates) if rates else 0.0
    met = detect >= goal_mb_s
    line("", "rate", text=f"detection {detect:.1f} MB/s (median), whole process {process_rate:.1f} MB/s")
    line("", "goal", text=f"detection ≥ {goal_mb_s:.0f} MB/s: " + ("meets its goal" if met else
                                                                    f"FAILS by {100 * (1 - detect / goal_mb_s):.0f} %"))
    return met


def print_idle(row):
    """The memory at rest: RSS and PSS of each side, the paired RSS ratios and the absolute goal."""
    if row.failed or row.skipped:
        line(row.name, "ours", text=("FAILS: " + row.failed) if row.failed else row.skipped)
        return False if row.failed else None
    for label, runs in (("ours", row.ours), ("bare window", row.reference)):
        rss = statistics.median(r["rss"] for r in runs)
        pss = statistics.median(r["pss"] for r in runs)
        cpu = statistics.median(r["cpu"] for r in runs)
        line(row.name if label == "ours" else "", label, "", seconds(cpu), megabytes(rss), "",
             f"PSS {pss:.1f} MB")
    ratios = [a["rss"] / b["rss"] for a, b in zip(row.ours, row.reference)]
    line("", "ours/ref med", "", "", ratio(statistics.median(ratios)), "",
         f"RSS, median of {len(ratios)} paired ratios (min {min(ratios):.2f}x)")
    rss = statistics.median(r["rss"] for r in row.ours)
    met = rss <= row.goal_mb
    line("", "goal", "", "", f"≤ {row.goal_mb:.0f} MB", "",
         "meets its goal (our RSS)" if met else f"FAILS: our RSS {rss:.1f} MB > {row.goal_mb:.0f} MB "
                                                f"(+{100 * (rss / row.goal_mb - 1):.0f} %)")
    for note in row.notes:
        line(text=note)
    return met


def print_header(header):
    print(header)
    print()
    line("Comparison", "Program", "wall", "CPU", "peak RSS", "wall min")
    line(wall="median", wall_min="minimum", cpu="median", rss="median")
    print("-" * WIDTH)


def print_memory_growth(cases):
    """Peak memory of the stream-copy split of the long recording against the 10-minute one."""
    splits = [c for c in cases if c.name.startswith("Split") and "stream copy" in c.name and c.ours.runs]
    if len(splits) != 2:
        return
    long, short = splits
    sides = [("ours", long.ours, short.ours)]
    if long.reference and long.reference.runs and short.reference.runs:
        sides.append(("ffmpeg", long.reference, short.reference))
    text = "; ".join(
        f"{label} {statistics.median(values(long, a, 'rss')):.1f} MB vs {statistics.median(values(short, b, 'rss')):.1f} MB"
        for label, a, b in sides
    )
    print(f"Peak RSS of the stream-copy split, {long.name.split()[1]} min vs 10 min input: {text}")
