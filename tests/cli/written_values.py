#!/usr/bin/env python3
"""Checks that a value gives the same answer however a person writes it.

People write 5 as 5.0, 50E-1, 2.5*2 or 20*0.25, pass integers that come out of
arithmetic (1.5*4, 0.5+0.5, 10^140, fact(30)) to the integer functions, raise
a complex number to 2.0 or 4/2 rather than to 2, and take inverse functions
and arguments of points just off an axis. Each of these must give the value
of the number it spells, and an integer the calculator had to round (3^300,
10^140+1) must be refused by the integer functions rather than treated as
some other integer.

The cases are generated from a fixed seed and run through one orvane-cli
process at the 50 digits it shows by default. Their expected values come
from elsewhere: Python's exact integers and fractions for the integer
functions and integer powers, and mpmath's principal values at 400 digits,
checked against 600, for the elementary functions and arg. A part that
moves between the two precisions and is far below the other part is the
rounding residue of a true zero, which must be shown as zero; one that stays
is a value, however small, which must be shown. Every exact or mpmath part is
rounded half-up to the 136 digits the calculator keeps, then half-up to the
50 it shows, and compared with what orvane-cli prints as a number; hex, oct
and bin are compared as text. No argument lies on a branch cut, where the
choice of side is a convention rather than a value.

Prints each group's number of cases and of failures, with its first three
failing cases, and exits with 1 if any case fails.

Usage: written_values.py PATH-TO-ORVANE-CLI
"""

import math
import sys
from decimal import ROUND_HALF_UP, Context, Decimal, InvalidOperation
from fractions import Fraction

from mpmath import mp, mpc, mpf

from grouped_cases import Refused, Text, run_groups

SEED = 20261215
PRECISIONS = (400, 600)
KEPT_DIGITS = 136
KEPT = Context(prec=KEPT_DIGITS, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
SHOWN = Context(prec=50, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))


# What a case expects orvane-cli to print.

class Shown:
    """A number, as its two parts rounded to the digits shown."""

    def __init__(self, re, im=Decimal(0)):
        self.re, self.im = re, im

    def agrees(self, line):
        parts = shown_parts(line)
        return parts is not None and parts == (self.re, self.im)

    def __str__(self):
        re, im = readable(self.re), readable(self.im)
        if self.im == 0:
            return str(re)
        if self.re == 0:
            return f"{im}i"
        return f"{re}{'' if self.im < 0 else '+'}{im}i"


def readable(part):
    """A part without trailing zeros, and without an exponent where it is short."""
    part = part.normalize(SHOWN)
    return f"{part:f}" if -7 < part.adjusted() < 50 else str(part)


def shown_parts(line):
    """What orvane-cli printed as (re, im) Decimals, or None for an error or
    a text that is not a number."""
    if line.startswith("Error"):
        return None
    try:
        if not line.endswith("i"):
            return Decimal(line), Decimal(0)
        body = line[:-1]
        signs = [k for k in range(1, len(body)) if body[k] in "+-" and body[k - 1] not in "Ee"]
        re_text, im_text = (body[:signs[-1]], body[signs[-1]:]) if signs else ("0", body)
        return Decimal(re_text), Decimal(im_text + "1" if im_text in ("", "+", "-") else im_text)
    except InvalidOperation:
        return None


# Rounding the references as the calculator keeps and shows a part.

def shown_exact(value):
    """An exact rational part rounded half-up to 136 digits, then to 50."""
    value = Fraction(value)
    if value == 0:
        return Decimal(0)
    kept = KEPT.divide(Decimal(value.numerator), Decimal(value.denominator))
    return SHOWN.plus(kept)


def shown_mpf(part):
    """An mpmath part good to hundreds of digits, rounded as shown_exact rounds."""
    if part == 0:
        return Decimal(0)
    text = mp.nstr(part, 400, strip_zeros=False, min_fixed=1, max_fixed=0)
    return SHOWN.plus(KEPT.plus(Decimal(text)))


def shown_reference(compute):
    """compute() evaluated at both precisions, each part shown as a value if
    it is stable and as zero if it is the residue of a true zero."""
    values = []
    for digits in PRECISIONS:
        mp.dps = digits
        values.append(mpc(compute()))
    coarse, fine = values
    scale = max(abs(fine.real), abs(fine.imag))
    parts = []
    for part, finer in ((coarse.real, fine.real), (coarse.imag, fine.imag)):
        if abs(part - finer) <= abs(finer) * mpf("1e-200"):
            parts.append(shown_mpf(finer))
        elif abs(finer) <= scale * mpf("1e-350"):
            parts.append(Decimal(0))
        else:
            raise RuntimeError(f"mpmath does not settle on {part} at {PRECISIONS}")
    return Shown(*parts)


def is_kept_exactly(n):
    """Whether the integer n fits in the calculator's 136 significant digits."""
    return len(str(abs(n)).rstrip("0")) <= KEPT_DIGITS


# Writing values.

def decimal_text(value):
    """The exact decimal text of a rational with a finite decimal expansion."""
    value = Fraction(value)
    places = 0
    while (value * 10**places).denominator != 1:
        places += 1
    return str(Decimal(f"{value * 10**places}E-{places}"))


def complex_text(re, im):
    """x+yi as a person types it, from the parts' texts: 2, -0.5i, 1-i, 3+1E-30i."""
    if Fraction(im) == 0:
        return re
    unit = {"1": "i", "-1": "-i"}.get(im, f"{im}i")
    if Fraction(re) == 0:
        return unit
    return f"{re}{'' if unit.startswith('-') else '+'}{unit}"


def random_decimal(rng, places=3, most=5):
    """A short decimal of either sign below `most`, such as -1.25 or 0.4."""
    scale = 10 ** rng.randint(0, places)
    return decimal_text(Fraction(rng.choice([-1, 1]) * rng.randint(1, most * scale - 1), scale))


def spellings(rng, n):
    """The integer n as people write it: plainly, with a point, with an
    exponent, and through products and quotients that give it back exactly."""
    k = rng.randint(2, 9)
    return [
        str(n),
        f"{n}.0",
        f"{n}.000",
        f"{k}*{n}/{k}",
        f"{n * 10}E-1",
        f"{decimal_text(Fraction(n, 2))}*2",
        f"{n * 4}*0.25",
    ]


def by_arithmetic(rng, n):
    """The integer n as a sum of two decimals and as a decimal times an integer."""
    x = Fraction(rng.randint(1, 99), 100)
    rest = n - x
    joined = f"+{decimal_text(rest)}" if rest >= 0 else f"-{decimal_text(-rest)}"
    d = rng.choice([2, 4, 5, 8, 16, 25, 32])
    return [f"{decimal_text(x)}{joined}", f"{decimal_text(Fraction(n, d))}*{d}"]


# The integer functions, with the exact integers Python gives for them.

RADIXES = {"hex": ("0x", "X"), "oct": ("0o", "o"), "bin": ("0b", "b")}
INTEGER_FUNCTIONS = {
    "gcd": math.gcd,
    "lcm": math.lcm,
    "ncr": math.comb,
    "npr": math.perm,
    # Python's floor division and remainder are mod's and idiv's definitions.
    "mod": lambda a, b: a % b,
    "idiv": lambda a, b: a // b,
    "fact": math.factorial,
}


def radix_text(name, n):
    prefix, digits = RADIXES[name]
    return f"{'-' if n < 0 else ''}{prefix}{format(abs(n), digits)}"


def integer_case(name, operands):
    """A call of an integer function on (text, exact integer) operands, with
    the answer it must give: refused if an operand had to be rounded."""
    expression = f"{name}({'; '.join(text for text, _ in operands)})"
    values = [value for _, value in operands]
    if not all(is_kept_exactly(value) for value in values):
        return expression, Refused("an argument is a rounded integer")
    if name in RADIXES:
        return expression, Text(radix_text(name, values[0]))
    return expression, Shown(shown_exact(INTEGER_FUNCTIONS[name](*values)))


def literal(n):
    """The operand n written plainly."""
    return str(n), n


def random_integer(rng, negative=True):
    """An integer of up to about 40 digits, small ones as likely as large."""
    n = rng.choice([rng.randint(0, 99), rng.randint(100, 10**6), rng.randint(10**15, 10**40)])
    return -n if negative and rng.random() < 0.4 else n


def partners(rng, name, n):
    """The other arguments that go with n: none, or one that makes the
    function's answer worth checking."""
    if name in RADIXES or name == "fact":
        return []
    if name in ("gcd", "lcm"):
        common = rng.choice([1, rng.randint(2, 50), rng.randint(10**5, 10**12)])
        if n == 0:
            return [common * rng.randint(-999, 999)]
        return [rng.choice([-1, 1]) * math.gcd(n, common) * rng.randint(1, 999)]
    if name in ("ncr", "npr"):
        return [rng.randint(0, n + 2) if n <= 60 else rng.randint(0, 5)]
    return [rng.choice([-1, 1]) * rng.choice([rng.randint(2, 12), rng.randint(10**3, 10**20)])]


def first_operands(rng, name):
    """Integers each function is called on: fixed everyday ones, then random ones."""
    if name == "fact":
        return [0, 5, 20, 60, 170] + [rng.randint(0, 300) for _ in range(3)]
    everyday = [0, 1, 5, 12, 255]
    if name in ("ncr", "npr"):
        return everyday + [random_integer(rng, negative=False) for _ in range(4)]
    return everyday + [-255] + [random_integer(rng) for _ in range(4)]


ALL_INTEGER_FUNCTIONS = [*RADIXES, *INTEGER_FUNCTIONS]
# All but fact, whose argument is small or out of range.
TAKING_LARGE = ["mod", "idiv", "gcd", "lcm", "ncr", "npr", "hex", "oct", "bin"]


def with_large(rng, name, operand):
    """A call of name on a large operand, with a small partner where it takes one."""
    if name in RADIXES:
        return integer_case(name, [operand])
    if name in ("ncr", "npr"):
        return integer_case(name, [operand, literal(rng.randint(0, 4))])
    if name in ("gcd", "lcm") and rng.random() < 0.5:
        return integer_case(name, [literal(rng.randint(2, 1000)), operand])
    return integer_case(name, [operand, literal(rng.randint(2, 1000))])


# The groups of cases. Each generator takes its own seeded random source.

def spelled_integers(rng):
    cases = []
    for name in ALL_INTEGER_FUNCTIONS:
        for n in first_operands(rng, name):
            rest = partners(rng, name, n)
            for text in spellings(rng, n):
                cases.append(integer_case(name, [(text, n)] + [literal(m) for m in rest]))
            if rest:
                m = rest[0]
                cases.append(integer_case(name, [literal(n), (rng.choice(spellings(rng, m)), m)]))
    return cases


# Each function's mpmath principal value, and the real or imaginary arguments
# on its branch cuts or at its poles, which are left out.
PRINCIPAL = {
    "asin": (mp.asin, lambda x, y: y == 0 and abs(x) > 1),
    "acos": (mp.acos, lambda x, y: y == 0 and abs(x) > 1),
    "acosh": (mp.acosh, lambda x, y: y == 0 and x < 1),
    "asinh": (mp.asinh, lambda x, y: x == 0 and abs(y) > 1),
    "atan": (mp.atan, lambda x, y: x == 0 and abs(y) >= 1),
    "atanh": (mp.atanh, lambda x, y: y == 0 and abs(x) >= 1),
    "ln": (mp.log, lambda x, y: y == 0 and x <= 0),
    "sqrt": (mp.sqrt, lambda x, y: y == 0 and x <= 0),
    "exp": (mp.exp, lambda x, y: False),
    "sin": (mp.sin, lambda x, y: False),
    "cos": (mp.cos, lambda x, y: False),
}
# Parts on, next to and away from the axes; none near a nonzero multiple of
# pi/2, where the calculator snaps a sine or cosine factor to zero.
AXIS_PARTS = ["0", "0.5", "-0.5", "2", "-2", "1E-30", "-1E-30", "1E-140", "-1E-140"]


def principal_values(rng):
    cases = []
    for name, (function, on_cut) in PRINCIPAL.items():
        points = [(re, im) for re in AXIS_PARTS for im in AXIS_PARTS]
        points += [("0.5", "0.1"), ("-0.5", "0.1"), ("-0.5", "-0.1"), ("0.5", "-0.1")]
        points += [(random_decimal(rng), random_decimal(rng)) for _ in range(6)]
        for re, im in points:
            if on_cut(Fraction(re), Fraction(im)):
                continue
            compute = lambda f=function, re=re, im=im: f(mpc(mpf(re), mpf(im)))
            cases.append((f"{name}({complex_text(re, im)})", shown_reference(compute)))
    return cases


def exact_power(z, n):
    """z^n by repeated exact multiplication, z a pair of Fractions."""
    re, im = Fraction(1), Fraction(0)
    for _ in range(abs(n)):
        re, im = re * z[0] - im * z[1], re * z[1] + im * z[0]
    if n < 0:
        norm = re * re + im * im
        re, im = re / norm, -im / norm
    return re, im


def exponent_texts(n):
    """n written plainly, with a point, and as a quotient."""
    return [str(n), f"{n}.0", f"({2 * n}/2)"]


def integer_powers(rng):
    # Parts far apart in size, where a part is lost if the other's magnitude
    # sets the rounding, and bases whose powers have an exactly zero part.
    bases = [("1", "2"), ("-1", "-1E-140"), ("-3", "-1E-200"), ("-1", "1E-140"),
             ("1E-140", "-1"), ("2", "-1E-150"), ("-0.5", "1E-100"), ("0", "1"), ("0", "-1"),
             ("1", "1"), ("-1", "1"), ("-2", "0"), ("-1.5", "0")]
    bases += [(random_decimal(rng, 2, 3), random_decimal(rng, 2, 3)) for _ in range(20)]
    cases = []
    for re, im in bases:
        z = (Fraction(re), Fraction(im))
        for n in list(range(-6, 7)) + [10, 25]:
            power = Shown(*map(shown_exact, exact_power(z, n)))
            cases.append((f"({complex_text(re, im)})^{rng.choice(exponent_texts(n))}", power))
    # A fractional power of a negative number: the principal value at the
    # 136-digit third the calculator holds, not the real cube root.
    third = KEPT.divide(Decimal(1), Decimal(3))
    cube_root = lambda: mp.exp(mpf(str(third)) * mp.log(mpc(-8)))
    cases.append(("(-8)^(1/3)", shown_reference(cube_root)))
    return cases


ARG_PARTS = ["0", "1", "-1", "0.5", "-0.5", "2", "-2", "1E-30", "-1E-30",
             "1E-600000", "-1E-600000"]


def arguments_of_points(rng):
    points = [(x, y) for x in ARG_PARTS for y in ARG_PARTS]
    points += [(random_decimal(rng), random_decimal(rng)) for _ in range(20)]
    cases = []
    for x, y in points:
        compute = lambda x=x, y=y: mp.atan2(mpf(y), mpf(x))
        cases.append((f"arg({complex_text(x, y)})", shown_reference(compute)))
    return cases


def exact_large_operands(rng):
    """(text, value) of big integers that 136 digits hold exactly."""
    operands = []
    for k in rng.sample(range(20, 301), 6):
        operands.append((rng.choice([f"10^{k}", f"1E+{k}"]), 10**k))
    for k in rng.sample(range(20, 121), 6):
        if is_kept_exactly(math.factorial(k)):
            operands.append((f"fact({k})", math.factorial(k)))
    for a in rng.sample([2, 3, 7, 11, 13], 4):
        b = rng.randint(1, int(KEPT_DIGITS / math.log10(a)))
        if is_kept_exactly(a**b):
            operands.append((f"{a}^{b}", a**b))
    return operands


def integers_from_arithmetic(rng):
    cases = [integer_case(name, [literal(a)] + [literal(b) for b in rest]) for name, a, *rest in
             [("hex", 255), ("oct", 15), ("bin", 10), ("gcd", 12, 18), ("lcm", 4, 6),
              ("ncr", 5, 2), ("npr", 5, 2), ("mod", 7, 3), ("idiv", 7, 3), ("fact", 5)]]
    cases += [integer_case(name, operands) for name, operands in
              [("gcd", [("1.5*4", 6), literal(4)]), ("lcm", [("0.5*4", 2), literal(3)]),
               ("npr", [("2.5*4", 10), literal(2)]), ("ncr", [("2.5*2", 5), literal(2)]),
               ("hex", [("0.5+0.5", 1)]), ("oct", [("0.25*32", 8)]),
               ("mod", [("1E+200", 10**200), literal(7)]), ("hex", [("10^140", 10**140)]),
               ("hex", [("1E+30", 10**30)]),
               ("mod", [("fact(30)", math.factorial(30)), literal(7)])]]
    for name in ALL_INTEGER_FUNCTIONS:
        for n in first_operands(rng, name)[1:]:
            rest = partners(rng, name, n)
            for text in by_arithmetic(rng, n):
                cases.append(integer_case(name, [(text, n)] + [literal(m) for m in rest]))
    for operand in exact_large_operands(rng):
        cases += [with_large(rng, name, operand) for name in TAKING_LARGE]
    return cases


def rounded_powers(rng):
    """(text, value) of powers a^b over 1E+136 that 136 digits cannot hold."""
    operands = []
    while len(operands) < 12:
        a = rng.randint(2, 99)
        b = math.ceil(KEPT_DIGITS / math.log10(a)) + rng.randint(0, 40)
        if not is_kept_exactly(a**b):
            operands.append((f"{a}^{b}", a**b))
    return operands


def rounded_integers(rng):
    cases = [integer_case(name, operands) for name, operands in
             [("mod", [("3^300", 3**300), literal(3)]),
              ("mod", [("10^140+1", 10**140 + 1), literal(2)]),
              ("hex", [("2^500", 2**500)]), ("oct", [("2^500", 2**500)]),
              ("gcd", [("2^460+1", 2**460 + 1), ("2^460", 2**460)]),
              ("ncr", [("fact(200)", math.factorial(200)), literal(2)]),
              ("idiv", [("3^300", 3**300), literal(7)])]]
    cases += [with_large(rng, rng.choice(TAKING_LARGE), operand) for operand in rounded_powers(rng)]
    return cases


def signed_zeros(_rng):
    """Zeros that arrive with a minus sign, and a minus sign before a factorial."""
    minus_zero = ("0*-1", 0)
    cases = [integer_case(name, operands) for name, operands in
             [("ncr", [minus_zero, literal(0)]), ("gcd", [minus_zero, literal(4)]),
              ("mod", [minus_zero, literal(3)]), ("fact", [("ceil(-0.5)", 0)]),
              ("hex", [("ceil(-0.5)", 0)])]]
    cases += [("(0*-1)^0.5", Shown(Decimal(0))), ("root(ceil(-0.004); 4)", Shown(Decimal(0))),
              ("sqrt(0*-1)", Shown(Decimal(0))), ("-3!", Shown(shown_exact(-math.factorial(3))))]
    return cases


GROUPS = {
    "integers in equivalent spellings": spelled_integers,
    "principal values next to the axes and cuts": principal_values,
    "integer powers against exact products": integer_powers,
    "arg against atan2": arguments_of_points,
    "integer functions of computed integers": integers_from_arithmetic,
    "rounded integers refused": rounded_integers,
    "zeros with a sign": signed_zeros,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1])
        return 2
    return run_groups(GROUPS, SEED, [sys.argv[1]])


if __name__ == "__main__":
    sys.exit(main())
