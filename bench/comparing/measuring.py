"""Running the two sides of a comparison as processes under pvx_measure, and judging the figures."""

import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import time

# The three figures every comparison judges, each as the median of the paired ratios ours / reference.
FIGURES = ("wall", "cpu", "rss")
FIGURE_NAMES = {"wall": "wall", "cpu": "CPU", "rss": "peak RSS"}

FIRST_WINDOW = re.compile(r"^parlavox-startup first-window (\d+)\s*$", re.MULTILINE)


class Bounds:
    """The most ours may cost as a multiple of the reference, for wall time, CPU time and peak RSS."""

    def __init__(self, wall=1.2, cpu=1.2, rss=1.5):
        self.wall = wall
        self.cpu = cpu
        self.rss = rss

    def of(self, figure):
        return getattr(self, figure)


class Side:
    """One program of a comparison: its command, and what to do before each run (not timed)."""

    def __init__(self, label, argv, prepare=None, tool=None):
        self.label = label
        self.argv = argv
        self.prepare = prepare
        self.tool = tool or argv[0]
        self.runs = []
        self.output = None  # the warm-up run's standard output, kept for the output check

    def available(self):
        tools = self.tool if isinstance(self.tool, list) else [self.tool]
        return all(shutil.which(tool) is not None or os.access(tool, os.X_OK) for tool in tools)


class Case:
    """One row of the table: our program against a reference tool (or a rate goal), with its bounds.

    check(case) compares what the two sides produced in their warm-up runs and returns None when
    they agree (setting case.check_note to what was compared) or the reason they do not.
    metric names the result entry that stands for the wall time: "wall" (the process's whole run)
    or "first_window" (from the spawn to the first window's trace line).
    """

    def __init__(self, name, ours, reference=None, bounds=None, check=None, note=None, input_bytes=None,
                 metric="wall", env=None, timeout=1800):
        self.name = name
        self.ours = ours
        self.reference = reference
        self.bounds = bounds or Bounds()
        self.check = check
        self.note = note
        self.input_bytes = input_bytes
        self.metric = metric
        self.env = env
        self.timeout = timeout  # seconds one run may take before it is ended and the row fails
        self.failed = None  # an error that stopped the comparison
        self.mismatch = None  # the output check's reason, when the outputs differ
        self.check_note = None
        self.skipped = None  # why the row could not run here (a missing tool), not a failure

    def has_reference(self):
        return self.reference is not None and self.reference.available()


def measure(measure_program, side, env, stdout=None, timeout=None):
    """One run of a side; the pvx_measure figures, its standard error and, when the program wrote the
    start-up trace line, the seconds from the spawn to its first window. A run that outlasts timeout
    seconds is ended with its whole process group and fails."""
    if side.prepare:
        side.prepare()
    command = [measure_program] + (["--stdout", str(stdout)] if stdout else []) + side.argv
    spawned = time.monotonic_ns()
    with subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          start_new_session=True) as process:
        try:
            out, err = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            raise RuntimeError(f"{side.label} did not end within {timeout:.0f} s") from None
    if process.returncode != 0 or not out.strip():
        raise RuntimeError(f"{side.label}: pvx_measure failed: {err.strip()[-400:]}")
    result = json.loads(out.strip().splitlines()[-1])
    if result["status"] != 0:
        raise RuntimeError(f"{side.label} exited with {result['status']}: {err.strip()[-400:]}")
    result["stderr"] = err
    window = FIRST_WINDOW.search(err)
    if window:
        result["first_window"] = (int(window.group(1)) - spawned) / 1e9
    return result


def run_case(case, rounds, measure_program, env, outputs, timeout=None):
    """A warm-up run of each side (its output kept in `outputs` and checked), then `rounds` timed
    rounds in alternating order: ours first in even rounds, the reference first in odd ones."""
    sides = [case.ours] + ([case.reference] if case.has_reference() else [])
    for side in sides:  # warm-up: file cache, page cache of the binaries and models
        side.output = outputs / f"{slug(case.name)}-{slug(side.label)}.out"
        try:
            warm = measure(measure_program, side, env, stdout=side.output, timeout=timeout)
        except RuntimeError as error:
            if case.metric == "wall":
                raise
            raise RuntimeError(f"{error}; no \"parlavox-startup first-window\" line and no quitting: does this "
                               f"build answer PARLAVOX_STARTUP_TRACE=exit?") from None
        if case.metric not in warm:
            raise RuntimeError(f"{side.label} wrote no \"parlavox-startup first-window\" line on standard error")
    if case.check and case.has_reference():
        case.mismatch = case.check(case)
    for r in range(rounds):
        for side in sides if r % 2 == 0 else list(reversed(sides)):
            run = measure(measure_program, side, env, timeout=timeout)
            if case.metric not in run:
                raise RuntimeError(f"{side.label} wrote no \"parlavox-startup first-window\" line in round {r + 1}")
            side.runs.append(run)


def slug(text):
    return re.sub(r"[^A-Za-z0-9]+", "-", text).strip("-").lower()[:60]


def values(case, side, figure):
    if figure == "wall":
        return [run[case.metric] for run in side.runs]
    if figure == "cpu":
        return [run["user"] + run["sys"] for run in side.runs]
    return [run["maxrss_kb"] / 1024.0 for run in side.runs]


def paired_ratios(case, figure):
    """Each round's ours / reference: the two runs of a round ran back to back, under the same load."""
    ours = values(case, case.ours, figure)
    ref = values(case, case.reference, figure)
    return [a / b if b > 0 else float("inf") for a, b in zip(ours, ref)]


def judge(case):
    """The figures that exceed their bound, as (figure, median paired ratio, bound); empty when the row
    meets its goals. Only for rows that ran against a reference with matching outputs."""
    exceeded = []
    for figure in FIGURES:
        ratio = statistics.median(paired_ratios(case, figure))
        if ratio > case.bounds.of(figure):
            exceeded.append((figure, ratio, case.bounds.of(figure)))
    return exceeded


def detection_rate(stderr):
    """The 'detection: S s, R MB/s' line pvx_legal_refs writes."""
    for line in stderr.splitlines():
        if line.startswith("detection:"):
            return float(line.split(",")[1].split()[0])
    return None
