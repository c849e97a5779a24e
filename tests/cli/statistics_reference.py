#!/usr/bin/env python3
"""Checks every digit of the statistics against Python's own arithmetic.

Lists of values are drawn from a fixed seed: small integers, short decimals,
decimals of 30 significant digits, values with exponents, negative values,
and values written as people write them (5.0, 2.5*2, 50E-1, 1E+3). Each list
goes to orvane-cli through one of sum, product, mean, median, var, stdev,
pvar, pstdev, geomean and harmean, shown with all 136 digits it keeps.

The expected values are formed apart from the calculator: the statistics
module's mean, median, variance, pvariance and harmonic_mean on exact
Fractions, and sums and products of Fractions part by part for complex
values, each rounded half-up once to 136 digits by the decimal module; the
standard deviations are the decimal module's square roots of the exact
variances, and the geometric means mpmath's roots of the exact products,
each taken at 400 and at 600 digits, which must round alike. Sums and
products that leave the exponent range, whose exact values are too long for
Fractions to be quick, are formed exactly in decimal arithmetic without a
limit, and rounded in a context with the calculator's range: there a value
beyond the range must be an error "result too large" or "result too small".

Prints the number of cases and the failures, the first few in full, and
exits with 1 if any case fails.

Usage: statistics_reference.py PATH-TO-ORVANE-CLI
"""

import random
import re
import statistics
import subprocess
import sys
from decimal import (ROUND_HALF_UP, Context, Decimal, MAX_EMAX, MAX_PREC, MIN_EMIN, Overflow,
                     Underflow)
from fractions import Fraction

from mpmath import mp, mpf

SEED = 20260612
KEPT_DIGITS = 136
EXPONENT_LIMIT = 999999
FAILURES_LISTED = 5
CASES_PER_FUNCTION = 80


def kept_context():
    """The calculator's rounding: half-up to 136 digits, exponents within +-999999."""
    return Context(prec=KEPT_DIGITS, rounding=ROUND_HALF_UP, Emax=EXPONENT_LIMIT,
                   Emin=-EXPONENT_LIMIT, traps=[Overflow, Underflow])


KEPT = kept_context()
EXACT = Context(prec=MAX_PREC, Emax=MAX_EMAX, Emin=MIN_EMIN)


# What orvane-cli must print: a value rounded once, or a range error.

class OutOfRange:
    def __init__(self, words):
        self.words = words

    def agrees(self, line):
        return line.startswith(f"Error: {self.words}")

    def __str__(self):
        return f"Error: {self.words}"


def kept(compute):
    """compute(context) in the calculator's context: a 136-digit Decimal, or the
    range error that the calculator shows for it."""
    try:
        return compute(kept_context())
    except Overflow:
        return OutOfRange("result too large")
    except Underflow:
        return OutOfRange("result too small")


def rounded_fraction(value):
    value = Fraction(value)
    return kept(lambda c: c.divide(Decimal(value.numerator), Decimal(value.denominator)))


def rounded_decimal(value):
    return kept(lambda c: c.plus(value))


def settled_root(compute):
    """A root computed at 400 and at 600 digits, which must round alike."""
    roundings = set()
    for digits in (400, 600):
        value = compute(digits)
        roundings.add(KEPT.plus(value))
    if len(roundings) != 1:
        raise RuntimeError(f"the reference root does not settle: {roundings}")
    return roundings.pop()


def decimal_square_root(value):
    """The square root of an exact Fraction, rounded once to 136 digits."""
    def at(digits):
        wide = Context(prec=digits)
        return wide.sqrt(wide.divide(Decimal(value.numerator), Decimal(value.denominator)))
    return settled_root(at)


def mpmath_root(value, degree):
    """The degree-th root of an exact Fraction, rounded once to 136 digits."""
    def at(digits):
        mp.dps = digits
        root = mp.root(mpf(value.numerator) / mpf(value.denominator), degree)
        return Decimal(mp.nstr(root, digits, strip_zeros=False, min_fixed=1, max_fixed=0))
    return settled_root(at)


class Expected:
    """Real and imaginary parts, each a 136-digit Decimal or a range error."""

    def __init__(self, re, im=Decimal(0)):
        self.parts = (re, im)

    def agrees(self, line):
        for part in self.parts:
            if isinstance(part, OutOfRange):
                return part.agrees(line)
        return printed_parts(line) == self.parts

    def __str__(self):
        re, im = self.parts
        return str(re) if im == 0 else f"{re} {im}i"


NUMBER = r"[-+]?\d+(?:\.\d+)?(?:E[-+]?\d+)?"
PRINTED = re.compile(rf"(?P<re>{NUMBER})?(?:(?P<im>{NUMBER}|[-+]?)i)?")


def printed_parts(line):
    """The (re, im) Decimals that orvane-cli printed, or None for anything else."""
    match = PRINTED.fullmatch(line)
    if line.startswith("Error") or not line or match is None:
        return None
    re_text, im_text = match.group("re"), match.group("im")
    if im_text is None:
        return Decimal(re_text), Decimal(0)
    if im_text in ("", "+", "-"):
        im_text += "1"
    return Decimal(re_text or "0"), Decimal(im_text)


# The values of the lists, as (text, exact Fraction).

def written(value):
    """A decimal Fraction as plain digits, the way a person types it."""
    text = f"{EXACT.divide(Decimal(value.numerator), Decimal(value.denominator)):f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def with_exponent(coefficient, exponent):
    return f"{coefficient}E{exponent:+d}"


def small_integer(rng):
    n = rng.randint(-99, 99)
    return str(n), Fraction(n)


def short_decimal(rng):
    value = Fraction(rng.randint(-99999, 99999), 10 ** rng.randint(1, 4))
    return written(value), value


def long_decimal(rng):
    digits = rng.randint(10**29, 10**30 - 1) * rng.choice([-1, 1])
    value = Fraction(digits, 10 ** rng.randint(0, 35))
    return written(value), value


def scaled(rng):
    """A value with an exponent, of a few digits, far above or below 1."""
    coefficient = rng.randint(1, 99999) * rng.choice([-1, 1])
    exponent = rng.randint(-300, 300)
    return with_exponent(coefficient, exponent), Fraction(coefficient) * Fraction(10) ** exponent


def spelled(rng):
    """A short value as people write it: 5.0, 2.5*2, 50E-1, 12/4, 7E+3."""
    n = rng.randint(-50, 50)
    k = rng.choice([2, 4, 5, 8])
    return rng.choice([
        (f"{n}.0", Fraction(n)),
        (f"{written(Fraction(n, k))}*{k}", Fraction(n)),
        (f"{n * 10}E-1", Fraction(n)),
        (f"{n * k}/{k}", Fraction(n)),
        (with_exponent(n, 3), Fraction(n * 1000)),
    ])


KINDS = [small_integer, short_decimal, long_decimal, scaled, spelled]


def random_value(rng):
    return rng.choice(KINDS)(rng)


def positive(value, allow_zero=False):
    """The value without its minus sign, or 1 for a zero not allowed."""
    text, exact = value
    if exact == 0 and not allow_zero:
        return "1", Fraction(1)
    return text.removeprefix("-"), abs(exact)


def random_list(rng, fewest, kind=random_value):
    return [kind(rng) for _ in range(rng.randint(fewest, 12))]


def complex_value(rng):
    """re+im i from plain parts of any kind but the spelled ones."""
    re_text, re = rng.choice(KINDS[:-1])(rng)
    im_text, im = rng.choice(KINDS[:-1])(rng)
    sign = "" if im_text.startswith("-") else "+"
    return f"{re_text}{sign}{im_text}i", (re, im)


# The cases: (expression, Expected).

def call(name, values):
    return f"{name}({'; '.join(text for text, _ in values)})"


def exact_values(values):
    return [exact for _, exact in values]


STATISTICS = {
    "mean": statistics.mean,
    "median": statistics.median,
    "var": statistics.variance,
    "pvar": statistics.pvariance,
}


def real_cases(rng):
    cases = []
    for name, statistic in STATISTICS.items():
        fewest = 2 if name == "var" else 1
        for _ in range(CASES_PER_FUNCTION):
            values = random_list(rng, fewest)
            expected = rounded_fraction(statistic(exact_values(values)))
            cases.append((call(name, values), Expected(expected)))
    for name, variance in (("stdev", statistics.variance), ("pstdev", statistics.pvariance)):
        fewest = 2 if name == "stdev" else 1
        for _ in range(CASES_PER_FUNCTION):
            values = random_list(rng, fewest)
            cases.append((call(name, values),
                          Expected(decimal_square_root(variance(exact_values(values))))))
    # A sample whose spread is tiny beside its size: the deviations must not
    # be lost to the size.
    for _ in range(10):
        base = Fraction(rng.randint(1, 9)) * Fraction(10) ** rng.randint(50, 100)
        values = [(written(base + d), base + d) for d in (rng.randint(-9, 9) for _ in range(5))]
        cases.append((call("var", values), Expected(rounded_fraction(
            statistics.variance(exact_values(values))))))
        cases.append((call("stdev", values), Expected(decimal_square_root(
            statistics.variance(exact_values(values))))))
    return cases


def mean_cases(rng):
    cases = []
    for _ in range(CASES_PER_FUNCTION):
        values = random_list(rng, 1, lambda r: positive(random_value(r), allow_zero=True))
        product = 1
        for exact in exact_values(values):
            product *= exact
        expected = Decimal(0) if product == 0 else mpmath_root(product, len(values))
        cases.append((call("geomean", values), Expected(expected)))
    for _ in range(CASES_PER_FUNCTION):
        values = random_list(rng, 1, lambda r: positive(random_value(r)))
        expected = rounded_fraction(statistics.harmonic_mean(exact_values(values)))
        cases.append((call("harmean", values), Expected(expected)))
    return cases


def complex_cases(rng):
    cases = []
    for _ in range(CASES_PER_FUNCTION):
        values = random_list(rng, 1, complex_value)
        re = sum(exact[0] for _, exact in values)
        im = sum(exact[1] for _, exact in values)
        cases.append((call("sum", values), Expected(rounded_fraction(re), rounded_fraction(im))))
    for _ in range(CASES_PER_FUNCTION):
        values = random_list(rng, 1, complex_value)[:6]
        re, im = Fraction(1), Fraction(0)
        for _, (a, b) in values:
            re, im = re * a - im * b, re * b + im * a
        cases.append((call("product", values), Expected(rounded_fraction(re),
                                                        rounded_fraction(im))))
    for _ in range(CASES_PER_FUNCTION // 2):
        values = random_list(rng, 1)
        cases.append((call("sum", values), Expected(rounded_fraction(sum(exact_values(values))))))
        product = Fraction(1)
        for exact in exact_values(values):
            product *= exact
        cases.append((call("product", values), Expected(rounded_fraction(product))))
    return cases


def far_value(rng):
    """(text, exact Decimal) of a value whose exponent lies near either end of the range."""
    coefficient = rng.randint(1, 999) * rng.choice([-1, 1])
    exponent = rng.choice([1, -1]) * rng.randint(EXPONENT_LIMIT - 2000, EXPONENT_LIMIT - 3)
    return with_exponent(coefficient, exponent), Decimal(coefficient).scaleb(exponent)


def range_cases(rng):
    """Sums and products near and beyond the ends of the exponent range."""
    cases = []
    for _ in range(40):
        values = [rng.choice([far_value, far_value, random_value])(rng)
                  for _ in range(rng.randint(1, 5))]
        exact = [EXACT.divide(Decimal(v.numerator), Decimal(v.denominator))
                 if isinstance(v, Fraction) else v
                 for v in exact_values(values)]
        total = Decimal(0)
        product = Decimal(1)
        for value in exact:
            total = EXACT.add(total, value)
            product = EXACT.multiply(product, value)
        cases.append((call("sum", values), Expected(rounded_decimal(total))))
        cases.append((call("product", values), Expected(rounded_decimal(product))))
    return cases


def spread_value(rng, reach):
    """(text, exact Fraction) of a value of up to 30 digits whose exponent lies
    anywhere within reach of 0: far more digits apart than the calculator keeps."""
    coefficient = rng.randint(1, 10 ** rng.randint(1, 30)) * rng.choice([-1, 1])
    exponent = rng.randint(-reach, reach)
    return with_exponent(coefficient, exponent), Fraction(coefficient) * Fraction(10) ** exponent


def spread_cases(rng):
    """Statistics of values whose magnitudes lie thousands of digits apart,
    some cancelling exactly, so that the part of the result that decides its
    rounding is far below the largest value or the largest value drops out;
    and products of complex values whose parts lie as far apart."""
    cases = []
    for _ in range(CASES_PER_FUNCTION // 2):
        values = random_list(rng, 2, lambda r: spread_value(r, 4000))
        if rng.random() < 0.5:
            text, exact = values[0]
            values.append((text[1:] if text.startswith("-") else f"-{text}", -exact))
        rng.shuffle(values)
        exact = exact_values(values)
        cases.append((call("sum", values), Expected(rounded_fraction(sum(exact)))))
        cases.append((call("mean", values), Expected(rounded_fraction(statistics.mean(exact)))))
        cases.append((call("var", values), Expected(rounded_fraction(statistics.variance(exact)))))
        cases.append((call("pvar", values), Expected(rounded_fraction(statistics.pvariance(exact)))))
        cases.append((call("stdev", values), Expected(decimal_square_root(statistics.variance(exact)))))
        pairs = [(spread_value(rng, 4000), spread_value(rng, 4000)) for _ in range(rng.randint(1, 6))]
        complexes = [(f"{re_text}{'' if im_text.startswith('-') else '+'}{im_text}i", (re, im))
                     for (re_text, re), (im_text, im) in pairs]
        re, im = Fraction(1), Fraction(0)
        for _, (a, b) in complexes:
            re, im = re * a - im * b, re * b + im * a
        cases.append((call("product", complexes), Expected(rounded_fraction(re),
                                                           rounded_fraction(im))))
        positives = [positive(value) for value in values]
        cases.append((call("harmean", positives), Expected(rounded_fraction(
            statistics.harmonic_mean(exact_values(positives))))))
    return cases


def full_range_cases():
    """The ends of the exponent range beside ordinary values, formed in exact
    decimal arithmetic: a million digits apart."""
    cases = []
    for head in (["1E+999999", "1E-999999"], ["1E-999999"], ["1E+999999", "-1E+999999", "3E-999999"],
                 ["-7E+500000", "1E-999990"]):
        texts = head + [str(k) for k in range(2, 60)]
        values = [Decimal(text) for text in texts]
        count = Decimal(len(values))
        total = Decimal(0)
        squares = Decimal(0)
        for value in values:
            total = EXACT.add(total, value)
            squares = EXACT.add(squares, EXACT.multiply(value, value))
        deviations = EXACT.subtract(EXACT.multiply(count, squares), EXACT.multiply(total, total))
        listed = [(text, None) for text in texts]
        cases.append((call("sum", listed), Expected(rounded_decimal(total))))
        cases.append((call("mean", listed), Expected(kept(lambda c: c.divide(total, count)))))
        cases.append((call("pvar", listed), Expected(kept(
            lambda c: c.divide(deviations, EXACT.multiply(count, count))))))
    return cases


def tie_cases(rng):
    """Exact values half-way between two of 136 digits, of either sign: a
    tie goes away from zero."""
    cases = []
    for _ in range(20):
        sign = rng.choice([-1, 1])
        a = sign * rng.randint(10**135, 10**136 - 1)
        values = [(str(a), Fraction(a)), (str(a + sign), Fraction(a + sign))]
        cases.append((call("mean", values), Expected(rounded_fraction(statistics.mean(
            exact_values(values))))))
        b = sign * (rng.randint(10**134, 10**135 - 1) * 10 + 5)
        c = sign * 9 * 10**135
        cases.append((call("sum", [(str(b), b), (str(c), c)]), Expected(rounded_fraction(b + c))))
        # A tie that a value thousands of digits further down breaks either way.
        far = Fraction(rng.choice([-1, 1]) * rng.randint(1, 9)) / Fraction(10) ** rng.randint(300, 4000)
        far_text = written(far)
        head = sign * 10**136
        tied = [(str(head), head), (str(5 * sign), 5 * sign), (far_text, far)]
        rng.shuffle(tied)
        cases.append((call("sum", tied), Expected(rounded_fraction(head + 5 * sign + far))))
        means = [(str(3 * head), 3 * head), (str(15 * sign), 15 * sign), (far_text, far)]
        cases.append((call("mean", means), Expected(rounded_fraction(
            statistics.mean(exact_values(means))))))
    return cases


def main():
    rng = random.Random(SEED)
    cases = (real_cases(rng) + mean_cases(rng) + complex_cases(rng) + range_cases(rng)
             + tie_cases(rng) + spread_cases(rng) + full_range_cases())
    script = "".join(expression + "\n" for expression, _ in cases)
    output = subprocess.run([sys.argv[1], "--digits", str(KEPT_DIGITS)], input=script,
                            capture_output=True, text=True, encoding="utf-8",
                            check=False).stdout.splitlines()
    if len(output) != len(cases):
        print(f"orvane-cli printed {len(output)} lines for {len(cases)} expressions")
        return 1
    failures = [(expression, expected, line) for (expression, expected), line
                in zip(cases, output) if not expected.agrees(line)]
    for expression, expected, line in failures[:FAILURES_LISTED]:
        print(f"{expression}\n  shown:    {line}\n  expected: {expected}")
    print(f"{len(cases) - len(failures)} of {len(cases)} cases agree in all {KEPT_DIGITS} digits")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
