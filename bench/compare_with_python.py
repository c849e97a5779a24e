#!/usr/bin/python3
"""Times orvane-cli against Python's decimal module and mpmath, kind by kind.

Each kind of line (plain real arithmetic, complex arithmetic, the calls of
one function) is a script of its own. orvane-cli evaluates it as a whole
process, whose start-up (its time on an empty input) is taken off; the
Python alternatives work at 136 digits inside one process each and time
their own loop, which reads each line's numbers and writes each result at
50 digits, as orvane-cli does: decimal (libmpdec) where it has the
operation, mpmath for every kind. All figures are CPU time (a process's user
and system time, time.process_time() in Python), the shortest of five runs,
the programs taking turns run by run, kind by kind, in microseconds per
line; each kind's ratio is the fastest alternative's time over orvane-cli's.

Usage:
  compare_with_python.py [ORVANE-CLI]          (default build/bin/orvane-cli)
  compare_with_python.py --against OLD-CLI NEW-CLI
      times two builds of orvane-cli kind by kind instead, and gives how
      much slower or faster the new one is on each.
"""

import math
import os
import random
import resource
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
    """Serves timings of the library: first a line naming the kinds it has,
    then for each kind read from stdin the CPU seconds of one pass over it."""
    if library == "decimal":
        kernels, show = decimal_kernels(), str
    else:
        kernels, show = mpmath_kernels()
    print(" ".join(kind for kind in kinds() if kind in kernels), flush=True)
    for line in sys.stdin:
        work = workload(line.strip())
        kernel = kernels[line.strip()]
        start = time.process_time()
        shown = [show(kernel(*args)) for args in work]
        seconds = time.process_time() - start
        assert len(shown) == len(work)
        print(seconds, flush=True)


class PythonWorker:
    """A Python process that times one library pass by pass, when asked, so
    that it can take turns with orvane-cli."""

    def __init__(self, library):
        self.process = subprocess.Popen([sys.executable, __file__, "--worker", library],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.kinds = set(self.process.stdout.readline().split())

    def seconds(self, kind):
        self.process.stdin.write(kind + "\n")
        self.process.stdin.flush()
        return float(self.process.stdout.readline())

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def cpu_seconds(command, text):
    """The user and system time of one run of the command on the text: on a
    shared machine wall time moves with the load, CPU time far less."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, input=text, capture_output=True, text=True, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def script_of(kind):
    return "".join(line_of(kind, args) + "\n" for args in workload(kind))


def start_up(cli):
    return min(cpu_seconds([cli], "") for _ in range(RUNS))


def fastest_turns(timers):
    """The shortest of RUNS passes of each timer, the timers taking turns
    pass by pass, so that a drift of the machine hits them alike."""
    times = [[] for _ in timers]
    for _ in range(RUNS):
        for timer, taken in zip(timers, times):
            taken.append(timer())
    return [min(taken) for taken in times]


def per_line(seconds):
    return f"{seconds / LINES * 1e6:8.1f}"


def compare_with_python(cli):
    overhead = start_up(cli)
    workers = {"decimal": PythonWorker("decimal"), "mpmath": PythonWorker("mpmath")}
    print(f"{LINES} lines a kind, CPU microseconds per line, the shortest of {RUNS} runs taken "
          f"in turns; orvane-cli's start-up ({overhead * 1000:.1f} ms) taken off")
    print(f"{'kind':10} {'orvane':>8} {'decimal':>8} {'mpmath':>8}  ratio")
    totals = {"orvane": 0.0, "mpmath": 0.0}
    for kind in kinds():
        script = script_of(kind)
        names = [name for name, w in workers.items() if kind in w.kinds]
        timers = [lambda: max(1e-9, cpu_seconds([cli], script) - overhead)]
        timers += [lambda w=workers[name]: w.seconds(kind) for name in names]
        orvane, *alternatives = fastest_turns(timers)
        others = dict(zip(names, alternatives))
        cells = [per_line(others[name]) if name in others else f"{'-':>8}"
                 for name in ("decimal", "mpmath")]
        print(f"{kind:10} {per_line(orvane)} {' '.join(cells)}  "
              f"{min(others.values()) / orvane:5.2f}x", flush=True)
        totals["orvane"] += orvane
        totals["mpmath"] += others["mpmath"]
    for w in workers.values():
        w.close()
    print(f"all kinds: {totals['mpmath'] / totals['orvane']:.1f}x faster than mpmath")


def compare_builds(old, new):
    overheads = [start_up(old), start_up(new)]
    print(f"{LINES} lines a kind, CPU microseconds per line, the shortest of {RUNS} runs "
          f"taken in turns; start-up {overheads[0] * 1000:.1f} ms before, "
          f"{overheads[1] * 1000:.1f} ms now, taken off")
    print(f"{'kind':10} {'old':>8} {'new':>8}  change")
    for kind in kinds():
        script = script_of(kind)
        before, after = fastest_turns(
            [lambda cli=cli, overhead=overhead: max(1e-9, cpu_seconds([cli], script) - overhead)
             for cli, overhead in zip((old, new), overheads)])
        print(f"{kind:10} {per_line(before)} {per_line(after)}  "
              f"{(after / before - 1) * 100:+6.1f} %", flush=True)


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
