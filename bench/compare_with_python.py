#!/usr/bin/python3
"""Times orvane-cli against Python's decimal module and mpmath, kind by kind.

Each kind of line (plain real arithmetic, complex arithmetic, the calls of
one function) is a script of its own. orvane-cli evaluates it as a whole
process, whose start-up (its time on an empty input) is taken off; the
Python alternatives work at 136 digits inside one process and time their own
loop, which reads each line's numbers and writes each result at 50 digits,
as orvane-cli does: decimal (libmpdec) where it has the operation, mpmath
for every kind. orvane-cli's figures are the shortest of five runs, Python's
the median of five, in microseconds per line; each kind's ratio is the
fastest alternative's time over orvane-cli's.

Usage:
  compare_with_python.py [ORVANE-CLI]          (default build/bin/orvane-cli)
  compare_with_python.py --against OLD-CLI NEW-CLI
      times two builds of orvane-cli kind by kind instead, and gives how
      much slower or faster the new one is on each.
"""

import math
import os
import random
import statistics
import subprocess
import sys
import time
import zlib

LINES = 3000
RUNS = 5
STATISTICS = ["sum", "mean", "stdev"]
FUNCTIONS = ["sqrt", "exp", "ln", "log10", "log2", "pow", "sin", "cos", "tan", "cot", "asin",
             "acos", "atan", "acot", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh"]


def number(rng, low, high, places=6):
    return f"{rng.uniform(low, high):.{places}f}"


def arguments(rng, kind):
    """The numbers of one line of the kind, as text."""
    if kind == "arith":
        return [number(rng, 0.1, 99, 9) for _ in range(5)]
    if kind == "complex":
        return [number(rng, -9, 9, 4) for _ in range(6)]
    if kind == "fact":
        return [str(rng.randint(1, 300))]
    if kind in STATISTICS:
        return [number(rng, -99, 99) for _ in range(10)]
    if kind == "pow":
        return [number(rng, 0.05, 0.95), number(rng, 0.1, 3, 4)]
    if kind == "acosh":
        return [number(rng, 1.05, 9)]
    return [number(rng, 0.05, 0.95)]


def line_of(kind, args):
    """The line orvane-cli reads."""
    if kind == "arith":
        return f"{args[0]}*{args[1]}+{args[2]}/{args[3]}-{args[4]}"
    if kind == "complex":
        return f"({args[0]}+{args[1]}i)*({args[2]}-{args[3]}i)/({args[4]}+{args[5]}i)"
    return f"{kind}({';'.join(args)})"


def kinds():
    return ["arith", "complex", "fact"] + FUNCTIONS + STATISTICS


def workload(kind):
    rng = random.Random(zlib.crc32(kind.encode()))
    return [arguments(rng, kind) for _ in range(LINES)]


def decimal_kernels():
    """What decimal computes itself, at 136 digits rounded half-up."""
    import decimal
    c = decimal.Context(prec=136, rounding=decimal.ROUND_HALF_UP, Emax=999999, Emin=-999999)
    D = decimal.Decimal
    return {
        "arith": lambda a, b, x, y, z: c.subtract(c.add(c.multiply(D(a), D(b)),
                                                        c.divide(D(x), D(y))), D(z)),
        "fact": lambda n: c.plus(D(math.factorial(int(n)))),
        "sqrt": lambda x: c.sqrt(D(x)),
        "exp": lambda x: c.exp(D(x)),
        "ln": lambda x: c.ln(D(x)),
        "log10": lambda x: c.log10(D(x)),
        "pow": lambda x, y: c.power(D(x), D(y)),
        "sum": lambda *xs: c.plus(sum(D(x) for x in xs)),
        "mean": lambda *xs: c.divide(sum(D(x) for x in xs), len(xs)),
        "stdev": lambda *xs: decimal_stdev(c, [D(x) for x in xs]),
    }


def decimal_stdev(context, values):
    """The sample standard deviation: the squared deviations of these short
    decimals summed exactly at 300 digits, then one square root."""
    exact = __import__("decimal").Context(prec=300)
    mean = exact.divide(sum(values), len(values))
    deviations = sum(exact.multiply(x - mean, x - mean) for x in values)
    return context.sqrt(exact.divide(deviations, len(values) - 1))


def mpmath_kernels():
    from mpmath import mp, mpc, mpf
    mp.dps = 136
    kernels = {
        "arith": lambda a, b, x, y, z: mpf(a) * mpf(b) + mpf(x) / mpf(y) - mpf(z),
        "complex": lambda a, b, x, y, u, v: mpc(a, b) * mpc(x, -mpf(y)) / mpc(u, v),
        "fact": lambda n: mp.factorial(int(n)),
        "log2": lambda x: mp.log(mpf(x), 2),
        "pow": lambda x, y: mp.power(mpf(x), mpf(y)),
        "sum": lambda *xs: mp.fsum(mpf(x) for x in xs),
        "mean": lambda *xs: mp.fsum(mpf(x) for x in xs) / len(xs),
        "stdev": lambda *xs: mpmath_stdev([mpf(x) for x in xs]),
    }
    names = {"ln": "log", "asin": "asin"}
    for name in FUNCTIONS:
        if name not in kernels:
            function = getattr(mp, names.get(name, name))
            kernels[name] = lambda x, f=function: f(mpf(x))
    return kernels, lambda value: mp.nstr(value, 50)


def mpmath_stdev(values):
    from mpmath import mp
    mean = mp.fsum(values) / len(values)
    return mp.sqrt(mp.fsum((x - mean) ** 2 for x in values) / (len(values) - 1))


def worker(library):
    """Times the library on every kind it has, printing 'kind seconds' lines."""
    if library == "decimal":
        kernels, show = decimal_kernels(), str
    else:
        kernels, show = mpmath_kernels()
    for kind in kinds():
        if kind not in kernels:
            continue
        work = workload(kind)
        kernel = kernels[kind]
        times = []
        for _ in range(RUNS):
            start = time.perf_counter()
            shown = [show(kernel(*args)) for args in work]
            times.append(time.perf_counter() - start)
        assert len(shown) == len(work)
        print(kind, statistics.median(times))


def python_times(library):
    output = subprocess.run([sys.executable, __file__, "--worker", library], capture_output=True,
                            text=True, check=True).stdout
    return {kind: float(seconds) for kind, seconds in (line.split() for line in output.splitlines())}


def process_seconds(commands, text):
    """Each command's shortest whole-process time on the text, the commands
    taking turns, so that a burst of load elsewhere hits them alike."""
    times = [[] for _ in commands]
    for _ in range(RUNS):
        for command, taken in zip(commands, times):
            start = time.perf_counter()
            subprocess.run(command, input=text, capture_output=True, text=True, check=True)
            taken.append(time.perf_counter() - start)
    return [min(taken) for taken in times]


def orvane_times(*clis):
    """For each build of orvane-cli, seconds per kind with its start-up taken off."""
    start_ups = process_seconds([[cli] for cli in clis], "")
    times = [{} for _ in clis]
    for kind in kinds():
        script = "".join(line_of(kind, args) + "\n" for args in workload(kind))
        for per_kind, seconds, start_up in zip(times, process_seconds([[cli] for cli in clis],
                                                                      script), start_ups):
            per_kind[kind] = max(1e-9, seconds - start_up)
    return times, start_ups


def per_line(seconds):
    return f"{seconds / LINES * 1e6:8.1f}"


def compare_with_python(cli):
    (orvane,), (start_up,) = orvane_times(cli)
    alternatives = {"decimal": python_times("decimal"), "mpmath": python_times("mpmath")}
    print(f"{LINES} lines a kind, microseconds per line: orvane-cli the shortest of {RUNS} runs, "
          f"Python the median; "
          f"orvane-cli's start-up ({start_up * 1000:.1f} ms) taken off")
    print(f"{'kind':10} {'orvane':>8} {'decimal':>8} {'mpmath':>8}  ratio")
    for kind in kinds():
        others = {name: times[kind] for name, times in alternatives.items() if kind in times}
        fastest = min(others.values())
        cells = [per_line(others[name]) if name in others else f"{'-':>8}"
                 for name in ("decimal", "mpmath")]
        print(f"{kind:10} {per_line(orvane[kind])} {' '.join(cells)}  "
              f"{fastest / orvane[kind]:5.2f}x")
    total_orvane = sum(orvane.values())
    total_mpmath = sum(alternatives["mpmath"].values())
    print(f"all kinds: {total_mpmath / total_orvane:.1f}x faster than mpmath")


def compare_builds(old, new):
    (before, after), _ = orvane_times(old, new)
    print(f"{LINES} lines a kind, the shortest of {RUNS} runs, microseconds per line")
    print(f"{'kind':10} {'old':>8} {'new':>8}  change")
    for kind in kinds():
        print(f"{kind:10} {per_line(before[kind])} {per_line(after[kind])}  "
              f"{(after[kind] / before[kind] - 1) * 100:+6.1f} %")


def main():
    if sys.argv[1:2] == ["--worker"]:
        worker(sys.argv[2])
    elif sys.argv[1:2] == ["--against"]:
        compare_builds(sys.argv[2], sys.argv[3])
    else:
        compare_with_python(sys.argv[1] if len(sys.argv) > 1
                            else os.path.join("build", "bin", "orvane-cli"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
