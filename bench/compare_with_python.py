#!/usr/bin/python3
"""Times orvane-cli against Python's decimal module and mpmath on one script.

A 2,000-line script of ordinary function calls is evaluated as a whole
process, five times each, by orvane-cli and by two Python programs working at
136 digits: one with mpmath for every function, one with decimal wherever it
has the function (sqrt, exp, ln, log10, power) and mpmath elsewhere. Each
prints every result, as orvane-cli does. The ratio is orvane-cli's median
time against the faster Python program's.

Usage: compare_with_python.py [PATH-TO-ORVANE-CLI]   (default build/bin/orvane-cli)
"""

import os
import random
import re
import statistics
import subprocess
import sys
import time

FUNCTIONS = ["sqrt", "exp", "ln", "log10", "pow", "sin", "cos", "tan", "atan", "asin",
             "acos", "sinh", "cosh", "tanh", "asinh", "atanh", "log2", "cot", "acot", "acosh"]
LINE = re.compile(r"(\w+)\(([^;]*)(?:;(.*))?\)")


def script(lines=2000):
    """Calls of every function on arguments inside their real domains."""
    rng = random.Random(7)
    text = []
    for k in range(lines):
        name = FUNCTIONS[k % len(FUNCTIONS)]
        x = f"{rng.uniform(0.05, 0.95):.6f}"
        if name == "acosh":
            x = f"{rng.uniform(1.05, 9):.6f}"
        text.append(f"pow({x};{rng.uniform(0.1, 3):.4f})" if name == "pow" else f"{name}({x})")
    return "".join(line + "\n" for line in text)


def worker(use_decimal):
    """Evaluates the script on standard input at 136 digits, one result a line."""
    import decimal
    from mpmath import mp, mpf
    mp.dps = 136
    context = decimal.Context(prec=136, rounding=decimal.ROUND_HALF_UP)
    through_decimal = {
        "sqrt": lambda x: context.sqrt(x),
        "exp": lambda x: context.exp(x),
        "ln": lambda x: context.ln(x),
        "log10": lambda x: context.log10(x),
        "pow": lambda x, y: context.power(x, y),
    }
    through_mpmath = {
        "sqrt": mp.sqrt, "exp": mp.exp, "ln": mp.log, "log10": mp.log10,
        "log2": lambda x: mp.log(x, 2), "pow": mp.power, "sin": mp.sin, "cos": mp.cos,
        "tan": mp.tan, "cot": mp.cot, "atan": mp.atan, "acot": mp.acot, "asin": mp.asin,
        "acos": mp.acos, "sinh": mp.sinh, "cosh": mp.cosh, "tanh": mp.tanh,
        "asinh": mp.asinh, "acosh": mp.acosh, "atanh": mp.atanh,
    }
    out = []
    for line in sys.stdin:
        name, x, y = LINE.fullmatch(line.strip()).groups()
        if use_decimal and name in through_decimal:
            args = [decimal.Decimal(x)] + ([decimal.Decimal(y)] if y else [])
            out.append(str(context.plus(through_decimal[name](*args))))
        else:
            args = [mpf(x)] + ([mpf(y)] if y else [])
            out.append(mp.nstr(through_mpmath[name](*args), 50))
    sys.stdout.write("\n".join(out) + "\n")


def median_seconds(command, text, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, input=text, capture_output=True, text=True, check=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("--mpmath", "--decimal"):
        return worker(sys.argv[1] == "--decimal")
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "bin", "orvane-cli")
    text = script()
    python = sys.executable
    orvane = median_seconds([cli], text)
    mpmath_only = median_seconds([python, __file__, "--mpmath"], text)
    with_decimal = median_seconds([python, __file__, "--decimal"], text)
    faster = min(mpmath_only, with_decimal)
    print(f"2000 lines, median of 5 whole-process runs")
    print(f"  orvane-cli         {orvane * 1000:8.1f} ms")
    print(f"  Python mpmath      {mpmath_only * 1000:8.1f} ms")
    print(f"  Python decimal     {with_decimal * 1000:8.1f} ms  (mpmath where decimal lacks it)")
    print(f"orvane-cli is {faster / orvane:.1f}x faster than the faster Python program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
