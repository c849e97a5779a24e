#!/usr/bin/env python3
"""Checks every digit orvane-cli shows for the special functions against mpmath.

The functions are gamma, lngamma (mpmath's loggamma, the principal log-gamma),
erf, erfc, erfi, digamma (also spelled psi), beta, zeta with one argument and
Hurwitz's with two, polylog, besselj, bessely, besseli, besselk, airyai,
airybi, lambertw on the branches -3 to 3, agm, ellipk and ellipe of the
parameter m, ei, e1, li, si, ci, shi, chi, gammainc (the upper incomplete
gamma function) and the constants euler and catalan, each with the meaning
mpmath gives it, except agm, whose root at each step is the right choice
(see agm below), and digamma, reflected where mpmath 1.2.1 would not return.

The arguments come from a fixed seed and from hand-picked lists: real and
complex ones in all four quadrants, written as people write them (5 and 5.0,
0.5 and .5, 2.50, 1e-60), tiny and large magnitudes, points a hair from the
functions' zeros and poles, integer, half-integer and negative Bessel orders,
and the branch cuts: the value on a cut is mpmath's at the exact real
argument, and points 1E-30 above and below the cut show which side it
belongs to.

Each value is computed by mpmath from the exact decimal arguments at 200 and
at 300 digits, enough to settle 136 digits and far quicker than more (the
integer-order Bessel functions and polylog take seconds a case at 600). A
component that both precisions give alike to 146 digits is a value, however
small; one that moves between them while below 10^-170 of the whole value is
rounding residue of a true zero; anything else raises both precisions until
it settles, up to 1200 digits. Values are rounded half-up to the 136 digits
the calculator keeps, each of re and im on its own magnitude, then to the 50
it shows, and compared with what orvane-cli prints; a value beyond the
calculator's exponent range must be the error "result too large" or "result
too small". Where mpmath raises or gives an infinity for a case, or the case
never settles, the case is left out, and counted.

A short list of lines must print exact text (zeta(0) is -0.5, erf(0) is 0),
and another must be errors: the poles of zeta, gamma and digamma name the
pole; ei(0), e1(0) and the others only have to be errors.

Every case runs through one orvane-cli process. The first few wrong lines are
printed in full, then a count of them by function; exits with 1 if any.

With --digits 136 it compares all 136 digits, through orvane-cli's own
--digits 136, and adds harder points: arguments with 60 significant digits a
hair from zeros, poles and branch points, and cut sides 1E-100 away.
With --only NAME,NAME it checks only those functions.

Usage: special_reference.py PATH-TO-ORVANE-CLI [--digits 136] [--only NAME,...]
"""

import multiprocessing
import random
import subprocess
import sys
from collections import Counter, namedtuple
from decimal import ROUND_HALF_UP, Context, Decimal

from mpmath import mp, mpc, mpf

SEED = 20270214
PRECISIONS = (200, 300)
PRECISION_LIMIT = 1200
KEPT = Context(prec=136, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
SHOWN = Context(prec=50, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
# Two precisions agree on a component when they differ by less than this,
# relative to it: ten digits beyond those kept.
AGREEMENT = mpf(10) ** -(KEPT.prec + 10)
# A moving component this far below the coarser precision's last digit is residue.
RESIDUE_MARGIN = 30
# The calculator's exponent range, as reference_digits.py holds it.
TOO_LARGE = mpf("1e1000000")
TOO_SMALL = mpf("1e-1000000")
FAILURES_LISTED = 10


# What each function means: mpmath's function of the same arguments.

def lambertw(z, k=0):
    return mp.lambertw(z, int(k))


def digamma(z):
    """mpmath's digamma, through the reflection psi(z) = psi(1 - z) - pi cot(pi z)
    (DLMF 5.5.4) left of Re z = 1/2: Debian's mpmath 1.2.1 never returns from
    digamma(-7.961-0.382467272653585773870i) itself."""
    if mp.re(z) < 0.5:
        return mp.digamma(1 - z) - mp.pi / mp.tan(mp.pi * z)
    return mp.digamma(z)


def agm(a, b):
    """The arithmetic-geometric mean with the right choice of root at each
    step, the one nearer the new arithmetic mean, |a' - b'| <= |a' + b'|:
    the usual choice, which keeps agm(-a; -b) = -agm(a; b). mpmath takes the
    principal root of ab instead, which differs off the right half-plane."""
    a, b = mpc(a), mpc(b)
    if a == 0 or b == 0 or a + b == 0:
        return mpc(0)
    tolerance = mpf(2) ** (8 - mp.prec)
    while abs(a - b) > tolerance * abs(a):
        mean, root = (a + b) / 2, mp.sqrt(a * b)
        a, b = mean, root if abs(mean - root) <= abs(mean + root) else -root
    return a


REFERENCES = {
    "gamma": mp.gamma,
    "lngamma": mp.loggamma,
    "erf": mp.erf,
    "erfc": mp.erfc,
    "erfi": mp.erfi,
    "digamma": digamma,
    "psi": digamma,
    "beta": mp.beta,
    "zeta": mp.zeta,
    "polylog": mp.polylog,
    "besselj": mp.besselj,
    "bessely": mp.bessely,
    "besseli": mp.besseli,
    "besselk": mp.besselk,
    "airyai": mp.airyai,
    "airybi": mp.airybi,
    "lambertw": lambertw,
    "agm": agm,
    "ellipk": mp.ellipk,
    "ellipe": mp.ellipe,
    "ei": mp.ei,
    "e1": mp.e1,
    "li": mp.li,
    "si": mp.si,
    "ci": mp.ci,
    "shi": mp.shi,
    "chi": mp.chi,
    "gammainc": mp.gammainc,
    "euler": lambda: +mp.euler,
    "catalan": lambda: +mp.catalan,
}

# Lines whose result is exact, checked as text.
EXACT_LINES = [
    ("zeta(0)", "-0.5"), ("zeta(-2)", "0"), ("zeta(-4)", "0"), ("besselj(0; 0)", "1"),
    ("besselj(1; 0)", "0"), ("besseli(0; 0)", "1"), ("lambertw(0)", "0"), ("lambertw(0; 0)", "0"),
    ("agm(1; 1)", "1"), ("agm(2; 2)", "2"), ("erf(0)", "0"), ("erfc(0)", "1"), ("erfi(0)", "0"),
    ("ellipe(1)", "1"), ("gamma(1)", "1"), ("gamma(5)", "24"), ("gamma(5.0)", "24"),
    ("lngamma(1)", "0"), ("lngamma(2)", "0"), ("beta(1; 1)", "1"), ("si(0)", "0"), ("shi(0)", "0"),
    ("polylog(2; 0)", "0"), ("gammainc(1; 0)", "1"),
]

# Lines that must be errors, and the text the error must contain.
ERROR_LINES = [
    ("zeta(1)", "zeta has a pole at 1"), ("zeta(1.0)", "pole"), ("gamma(0)", "pole"),
    ("gamma(-3)", "pole"), ("gamma(-1)", "pole"), ("digamma(0)", "pole"), ("psi(-2)", "pole"),
    ("ei(0)", ""), ("e1(0)", ""), ("lngamma(0)", ""), ("lngamma(-2)", ""), ("zeta(1; 2)", ""),
    ("li(1)", ""), ("ci(0)", ""), ("chi(0)", ""), ("bessely(0; 0)", ""), ("besselk(1; 0)", ""),
    ("ellipk(1)", ""), ("lambertw(0; 1)", ""), ("polylog(1; 1)", ""), ("beta(0; 1)", ""),
    ("gammainc(0; 0)", ""), ("gammainc(-1; 0)", ""),
]


# The cases: a function, its arguments as (re, im) texts, im None for a real
# one, and the line orvane-cli reads.

Case = namedtuple("Case", "function arguments expression")


def written(argument):
    """An argument as a person types it: 2.5, -1.5+2i, 0.5-1E-30i, -2.5i, 2+i."""
    re, im = argument
    if im is None:
        return re
    imaginary = {"1": "i", "-1": "-i"}.get(im, im + "i")
    if re == "0":
        return imaginary
    return re + (imaginary if imaginary.startswith("-") else "+" + imaginary)


def case(rng, function, *arguments):
    """The case of function at arguments, each a text or an (re, im) pair of texts."""
    pairs = tuple(a if isinstance(a, tuple) else (a, None) for a in arguments)
    separator = rng.choice(["; ", ";"])
    return Case(function, pairs, f"{function}({separator.join(written(p) for p in pairs)})")


def value(argument):
    """The exact argument at mpmath's working precision: an mpf for a real one,
    so that mpmath takes its own value on a cut."""
    re, im = argument
    return mpf(re) if im is None else mpc(mpf(re), mpf(im))


def decimal_number(rng, low, high):
    """A decimal of 1 to 30 significant digits near 10^low to 10^high, either sign."""
    digits = rng.choice([1, 2, 3, 4, 6, 10, 20, 30])
    mantissa = rng.randint(10 ** (digits - 1), 10**digits - 1)
    return Decimal(rng.choice([1, -1]) * mantissa).scaleb(rng.randint(low, high) - digits + 1)


def typed(rng, number):
    """number as people write it: 5, 5.0, 0.5, .5, 2.50, or with an exponent,
    1.5E-30, 1.5e-30 or 1.5E+7 when it is too large or small for that."""
    if -5 <= number.adjusted() <= 6:
        text = format(number, "f")
        style = rng.randrange(4)
        if style == 1:
            text += "0" if "." in text else ".0"
        elif style == 2:
            text = text.replace("0.", ".", 1) if text.lstrip("-").startswith("0.") else text
        return text
    text = format(number, "E")
    return rng.choice([text, text.lower(), text.replace("E+", "E")])


def real(rng, low, high, sign=None):
    """A random real argument near 10^low to 10^high."""
    number = decimal_number(rng, low, high)
    if sign is not None:
        number = sign * abs(number)
    return (typed(rng, number), None)


def point(rng, n, low, high):
    """The n-th random argument: a positive real, a negative real, then complex
    ones in each quadrant in turn, each component near 10^low to 10^high."""
    if n % 6 < 2:
        return real(rng, low, high, 1 if n % 6 == 0 else -1)
    quadrant = n % 6 - 2
    re = abs(decimal_number(rng, low, high)) * (1 if quadrant in (0, 3) else -1)
    im = abs(decimal_number(rng, low, high)) * (1 if quadrant in (0, 1) else -1)
    return (typed(rng, re), typed(rng, im))


def beside(x, offset="1E-30"):
    """x on a cut and the points just above and below it."""
    return [(x, None), (x, offset), (x, "-" + offset)]


TYPED = ["5", "5.0", "0.5", ".5", "2.50", "-2.5", "-.5", "3", "1"]
TINY = ["1E-20", "1e-60", "-1E-20", "-1E-60"]
QUADRANTS = [("1.5", "2"), ("-1.5", "2"), ("-1.5", "-2"), ("1.5", "-2"), ("0", "1"), ("0", "-2.5"),
             ("0.5", "1E-20"), ("1E-20", "1E-20"), ("-1E-60", "-1E-60"), ("2.50", "-.5")]

# Hand-picked arguments of the functions of one argument: the typed, tiny and
# quadrant points, then each function's own large ones, zeros, poles and cuts.
SINGLE = {
    "gamma": TYPED + TINY + QUADRANTS + [
        "170.5", "-170.5", "1E3", "1000.5", "1E5", "-3.0000000001", "-2.99999999999999999999",
        "-1.00000000000000000001", "-1E-30", ("100", "100"), ("-100.5", "1"), ("-3", "1E-30"),
        ("0.5", "-1E-30"), ("1E3", "1E3"), ("30", "-60"), "1E6"],
    "lngamma": TYPED + TINY + QUADRANTS + beside("-2.5") + beside("-0.5") + beside("-100.5") + [
        "1E3", "1E6", "1E20", "1E100", "1.0000000001", "2.0000000000000000000001",
        "-2.457024738220800623039454147651", ("1E6", "1E6"), ("-1E3", "0.5"), ("2", "1E-30"),
        ("1", "-1E-30"), ("-2", "1E-30"), ("-2", "-1E-30")],
    "erf": TYPED + TINY + QUADRANTS + [
        "1E3", "-1E3", "27.3", "-6.5", "1E6", ("0", "2"), ("0", "-30"), ("3", "3"), ("-3", "3"),
        ("0.5", "-5"), ("10", "0.5")],
    "digamma": TYPED + TINY + QUADRANTS + [
        "1.461632144968362341262659542325721", "1E6", "1E20", "-3.0000000001",
        "-0.99999999999999999999", "-2.00000000000000000001", ("1E6", "-1E6"), ("-2", "1E-30"),
        ("1.4616321449683623412626595", "1E-30"), ("-40.5", "-3")],
    "psi": ["1", "2.50", ".5", "-1.5", "1E-20", "1.4616321449683623412626595",
            ("1.5", "2"), ("-1.5", "-2"), ("0", "1")],
    "zeta": ["2", "3", "0.5", ".5", "2.50", "-1", "-3", "-2.5", "5.0"] + TINY + QUADRANTS + [
        "1.0000000001", "0.9999999999", "1.000000000000000000000000000001", "-2.0000000000001",
        "-3.99999999999999999999", "100", "1E3", "-999", "-100.5", "-1E3",
        ("0.5", "14.1347251417346937904572519835625"),
        ("0.5", "-21.022039638771554992628479593896902777"), ("2", "1"), ("-2", "1E-30"),
        ("1", "1"), ("1", "1E-20"), ("1", "-1E-30"), ("-3", "-4"), ("3", "-4"), ("-10", "10"),
        ("0.5", "-40")],
    "airyai": TYPED + TINY + QUADRANTS + [
        "-2.3381074104597670384891972524467", "-1.1737132227091279249199799624739", "1E3",
        "-1E3", "-1E6", "25.5", "1E6", ("0", "5"), ("-5", "5"), ("10", "-10")],
    "ellipk": ["0", "0.5", ".5", "-1", "-1E6", "0.99999999999999999999", "1E-20", "-1E-60",
               "-2.50"] + QUADRANTS
              + beside("2") + beside("10") + beside("1E3") + beside("1.00000000000000000001"),
    "ei": ["1", "-1", "0.5", "-.5", "2.50", "5.0", "1E-20", "-1E-20", "1E-60", "30.5", "1E3",
           "-1E3", "1E6", "-30", "0.37250741078136663446199186658012"]
          + QUADRANTS[:6] + beside("-2"),
    "e1": TYPED + TINY + QUADRANTS + beside("-2") + beside("-0.5") + beside("-30") + [
        "1E3", "1E6", "-1E3", "30.5"],
    "li": ["2", "10", "0.5", ".5", "1.0000000001", "0.9999999999",
           "1.4513692348833810502839684858920", "1E-20", "1E-60", "1E6", "1E20", "1E100", "5.0",
           "2.50"] + QUADRANTS + beside("-2") + beside("-1E3") + beside("0.5"),
    "si": TYPED + TINY + QUADRANTS + ["1E3", "1E6", "-1E3", ("0", "30"), ("30", "0.5")],
    "ci": TYPED + TINY + QUADRANTS + ["1E3", "1E6", "0.61650548562071623379711040410017",
                                      ("0", "30"), ("30", "0.5")]
          + beside("-2") + beside("-.5") + beside("-1E3"),
}
SINGLE["erfc"] = SINGLE["erf"]
SINGLE["erfi"] = SINGLE["erf"]
SINGLE["airybi"] = SINGLE["airyai"]
SINGLE["ellipe"] = SINGLE["ellipk"]
SINGLE["shi"] = SINGLE["si"]
SINGLE["chi"] = SINGLE["ci"]

# Hand-picked arguments of the functions of two.
DOUBLE = {
    "beta": [("2", "3"), ("0.5", ".5"), ("2.50", "-1.5"), ("-2.5", "-1.5"), ("1E-20", "1"),
             ("1E3", "1E3"), ("1E6", "0.5"), ("5", "5.0"), ("-0.5", "-0.5"), ("1E-60", "1E-60"),
             ("30", "-60.5"), (("1.5", "2"), "0.5"), (("-1.5", "-2"), ("0.5", "1")),
             (("0", "1"), ("2", "-1")), ("-2.5", ("1", "-3"))],
    "zeta": [("2", "0.5"), ("2", "3"), ("3", "0.25"), ("0.5", "2"), ("-1.5", "2.5"), ("2", "-2.5"),
             ("3", "-0.5"), ("1.0000000001", "2"), ("1E-20", "0.5"), ("2", "1E-20"), ("2", "1E6"),
             ("2.5", "1E3"), ("-2", "0.5"), ("0", "0.25"), ("5.0", "1"), (("0.5", "14"), "0.5"),
             (("-1.5", "-2"), "3"), (("2", "1"), ("0.3", "2")), (("1.5", "-2"), ("1", "-1"))],
    "polylog": [("2", "0.5"), ("2", "-1"), ("2", "1"), ("3", "1"), ("1", "0.5"), ("0", ".5"),
                ("-1", "0.5"), ("-3", "0.3"), ("2", "1E6"), ("2", "-1E6"), ("0.5", "-1E6"),
                ("2", "1E-60"), ("2", ("0.5", "0.5")), ("2", ("-3", "2")), ("4", ("0", "1")),
                ("2", "0.99"), ("2", "1.01"), ("10", "0.9"), ("2.50", "-.2"), ("5.0", "-.5"),
                (("2", "1"), "0.5"), (("0.5", "-1"), ("0.3", "0.2")), ("-2", ("1", "1E-30"))]
               # The cut beyond 1; at 3 a non-integer s costs mpmath seconds, so only one.
               + [(s, z) for s in ["2", "3", "1", "2.5", "-2"]
                  for z in beside({"3": "1.5", "1": "2"}.get(s, "3"))],
    "agm": [("1", "2"), (".5", "2.50"), ("1", "1E-20"), ("1E-60", "1"), ("1E6", "1"),
            ("1E3", "1E-3"), ("5", "5.0"), (("1.5", "2"), "0.5"), (("-1.5", "2"), ("1", "-1")),
            ("-2", "1"), (("0", "1"), "1"), ("1", ("0", "-1")), (("3", "-4"), ("3", "4"))],
    "gammainc": [("2.5", "1"), ("2", "3"), ("0.5", ".5"), ("-2.5", "2"), ("-2", "1"), ("0", "1"),
                 ("1", "1E-20"), ("2.5", "1E3"), ("10", "1E-60"), ("-0.5", "1E-60"),
                 ("2.5", "0"), ("5.0", "2.50"), ("2", "-2"), ("-2", "-2"),
                 (("1.5", "2"), "0.5"), (("-1.5", "-2"), ("1", "1")), ("0.5", ("0", "2")),
                 ("3", ("-1", "-1"))]
                + [("2.5", x) for x in beside("-2")] + [("-1.5", x) for x in beside("-3")]
                + [("-2", x) for x in beside("-1")],
}

BESSEL_ORDERS = ["0", "1", "-3", "0.5", "-2.5", "2.50", "0.3", "-1.7", "10", "5.0"]
NON_INTEGER_ORDERS = ["0.5", "-2.5", "0.3", "-1.7"]


def bessel_points(name):
    """Hand-picked (order, argument) pairs of one Bessel function."""
    pairs = [(n, z) for n in BESSEL_ORDERS for z in ["2.5", ".5", ("1.5", "2"), ("-1.5", "-2")]]
    # The negative real axis is a cut for a non-integer order, and for Y and K
    # of any order; J and I of an integer order are real there.
    pairs += [(n, z) for n in NON_INTEGER_ORDERS + ["0", "1"] for z in beside("-2.5")]
    pairs += [(n, z) for n in ["0", "1", "2.5", "-0.5", "10"] for z in ["1E-20", "1e-60"]]
    pairs += [(n, "1E3") for n in ["0", "1.5", "-2.5"]]
    pairs += [(n, "1E6") for n in ["1.5", "-2.5"]]
    if name in ("besselj", "bessely"):
        pairs += [("0", "-1E3"), ("0.5", ("1E3", "1E-20"))]
    if name == "besselj":
        pairs += [("0", "2.4048255576957727686216318793265"), ("1", "3.8317059702075123156144358863082"),
                  ("0", "1E6"), ("-3", "1E6")]
    if name == "bessely":
        pairs += [("0", "0.89357696627916752158488710205834")]
    if name in ("besseli", "besselk"):
        pairs += [("0", "1E6"), ("2", ("0", "3"))] if name == "besseli" else [("0", "1E3")]
    return pairs


LAMBERTW_POINTS = ["1", "2.5", "1E3", "1E-60", "-0.2", "-.3678", "-1E-20", "-0.5", "-2.50", "-1E3",
                   "-0.36787944117144232159552377016146", "-0.36787944117144232159552377016147",
                   ("1.5", "2"), ("-1.5", "-2"), ("0", "1"), ("3", "-1E-20")] \
    + beside("-0.5") + beside("-0.2")


def hand_picked(rng):
    """The hand-picked cases of every function."""
    result = [Case("euler", (), "euler"), Case("catalan", (), "catalan")]
    for function, points in SINGLE.items():
        result += [case(rng, function, z) for z in points]
    for function, pairs in DOUBLE.items():
        result += [case(rng, function, *pair) for pair in pairs]
    for function in ("besselj", "bessely", "besseli", "besselk"):
        result += [case(rng, function, *pair) for pair in bessel_points(function)]
    for k in range(-3, 4):
        result += [case(rng, "lambertw", z, str(k)) for z in LAMBERTW_POINTS]
    result += [case(rng, "lambertw", z) for z in LAMBERTW_POINTS[::2]]
    return result


def bessel_order(rng, n):
    """The n-th random Bessel order: an integer one draw in four, else a half
    integer or a short decimal, either sign."""
    if n % 4 == 0:
        return str(rng.randint(-5, 10))
    if n % 4 == 1:
        return str(rng.randint(-10, 10) + 0.5)
    return typed(rng, decimal_number(rng, -1, 0))


def small(rng):
    """A random decimal below 0.4 in magnitude, either sign."""
    number = decimal_number(rng, -2, -1)
    return number.scaleb(-1) if abs(number) >= Decimal("0.4") else number


def inside(rng, n):
    """The n-th random complex point of modulus below 0.6, in the quadrants in turn."""
    re, im = abs(small(rng)), abs(small(rng))
    quadrant = n % 4
    return (typed(rng, re if quadrant in (0, 3) else -re),
            typed(rng, im if quadrant in (0, 1) else -im))


def polylog_arguments(rng, n):
    """The n-th random (s, z) of polylog. mpmath is quick for an integer s
    anywhere, but for another s takes seconds wherever |z| passes about 0.6,
    so there z stays inside."""
    if n % 5 < 3:
        return str(rng.randint(-3, 8)), point(rng, n // 5, -2, 1)
    if n % 5 == 3:
        z = inside(rng, n // 5) if n // 5 % 2 else (typed(rng, small(rng)), None)
        return real(rng, -1, 0), z
    return point(rng, 2 + n // 5 % 4, -1, 0), inside(rng, n // 5)


def random_cases(rng):
    """The cases drawn from the seed, so many for each function."""
    draws = {
        "gamma": (80, lambda n: [point(rng, n, -1, 1)]),
        "lngamma": (80, lambda n: [point(rng, n, -1, 2)]),
        "erf": (70, lambda n: [point(rng, n, -2, 0)]),
        "erfc": (70, lambda n: [point(rng, n, -2, 0)]),
        "erfi": (70, lambda n: [point(rng, n, -2, 0)]),
        "digamma": (70, lambda n: [point(rng, n, -1, 1)]),
        "psi": (20, lambda n: [point(rng, n, -1, 1)]),
        "beta": (70, lambda n: [point(rng, n, -1, 1), point(rng, n // 6, -1, 1)]),
        "zeta": (70, lambda n: [point(rng, n, -2, 1)]),
        "polylog": (90, lambda n: polylog_arguments(rng, n)),
        "airyai": (70, lambda n: [point(rng, n, -2, 1)]),
        "airybi": (70, lambda n: [point(rng, n, -2, 1)]),
        "agm": (60, lambda n: [point(rng, n, -2, 2), point(rng, n // 6, -2, 2)]),
        "ellipk": (70, lambda n: [point(rng, n, -2, 1)]),
        "ellipe": (70, lambda n: [point(rng, n, -2, 1)]),
        "ei": (70, lambda n: [real(rng, -2, 2) if n % 3 else point(rng, n // 3, -2, 1)]),
        "e1": (70, lambda n: [point(rng, n, -2, 1)]),
        "li": (70, lambda n: [real(rng, -2, 2) if n % 3 else point(rng, n // 3, -2, 1)]),
        "si": (70, lambda n: [point(rng, n, -2, 1)]),
        "ci": (70, lambda n: [point(rng, n, -2, 1)]),
        "shi": (70, lambda n: [point(rng, n, -2, 1)]),
        "chi": (70, lambda n: [point(rng, n, -2, 1)]),
        "gammainc": (70, lambda n: [point(rng, n, -1, 0), point(rng, n // 6, -2, 1)]),
    }
    result = []
    for function, (count, arguments) in draws.items():
        result += [case(rng, function, *arguments(n)) for n in range(count)]
    # Hurwitz's zeta at a with a positive real component.
    for n in range(60):
        a = real(rng, -1, 1, 1) if n % 3 else (typed(rng, abs(decimal_number(rng, -1, 0))),
                                               typed(rng, decimal_number(rng, -1, 0)))
        result.append(case(rng, "zeta", point(rng, n, -1, 1), a))
    # The integer orders of Y and K are slow in mpmath far from 0: they stay below 10.
    for function in ("besselj", "bessely", "besseli", "besselk"):
        for n in range(60):
            order = bessel_order(rng, n)
            slow = function in ("bessely", "besselk") and "." not in order
            result.append(case(rng, function, order, point(rng, n, -2, 0 if slow else 1)))
    for n in range(140):
        result.append(case(rng, "lambertw", point(rng, n // 7, -3, 3), str(n % 7 - 3)))
    return result


def hard_points(rng):
    """Points for all 136 digits: 60 significant digits a hair from zeros, poles
    and branch points, and cut sides 1E-100 away."""
    points = [
        ("digamma", ["1.46163214496836234126265954232572132846819620400644635129598"]),
        ("besselj", ["0", "2.40482555769577276862163187932645464312424490914596713570699"]),
        ("besselj", ["1", "3.83170597020751231561443588630816076656454527428780192876229"]),
        ("airyai", ["-2.33810741045976703848919725244673544063854014567238785248385"]),
        ("airybi", ["-1.17371322270912792491997996247390210454364638917570309757920"]),
        ("li", ["1.45136923488338105028396848589202744949303228364801586309300"]),
        ("ei", ["0.372507410781366634461991866580119133535689497771654051555657"]),
        ("ci", ["0.616505485620716233797110404100172747539495898181665330572120"]),
        ("zeta", ["-2.00000000000000000000000000000000000000000000000000000000001"]),
        ("zeta", ["1.00000000000000000000000000000000000000000000000000000000001"]),
        ("zeta", [("0.5", "14.1347251417346937904572519835624702707842571156992431756855")]),
        ("gamma", ["-3.00000000000000000000000000000000000000000000000000000000001"]),
        ("gamma", [("-3", "1E-60")]),
        ("lngamma", ["2.00000000000000000000000000000000000000000000000000000000001"]),
        ("lngamma", ["-2.45702473822080062303945414765117954323659790903378442096479"]),
        ("ellipk", ["0.999999999999999999999999999999999999999999999999999999999999"]),
        ("lambertw", ["-0.367879441171442321595523770161460867445811131031767834507836"]),
        ("lambertw", ["-0.367879441171442321595523770161460867445811131031767834507837", "-1"]),
        ("lambertw", ["-0.367879441171442321595523770161460867445811131031767834507836", "-1"]),
        ("gammainc", ["2.5", "1.00000000000000000000000000000000000000000000000000000000001"]),
    ]
    result = [case(rng, function, *arguments) for function, arguments in points]
    for function, x in [("lngamma", "-2.5"), ("e1", "-2"), ("ci", "-2"), ("chi", "-2"),
                        ("li", "-2"), ("ellipk", "2"), ("ellipe", "2"), ("lambertw", "-0.5"),
                        ("ei", "-2")]:
        result += [case(rng, function, z) for z in beside(x, "1E-100")[1:]]
    for function in ("besselj", "bessely", "besseli", "besselk"):
        result += [case(rng, function, "0.5", z) for z in beside("-2.5", "1E-100")[1:]]
    result += [case(rng, "polylog", "2", z) for z in beside("3", "1E-100")[1:]]
    result += [case(rng, "gammainc", "2.5", z) for z in beside("-2", "1E-100")[1:]]
    # Arguments of 60 significant digits anywhere.
    for n in range(4):
        for function in ("gamma", "erf", "zeta", "besselj", "airyai", "e1", "lambertw"):
            z = (long_decimal(rng, n % 2), long_decimal(rng, n // 2))
            result.append(case(rng, function, *(["2.5", z] if function == "besselj" else [z])))
    return result


def long_decimal(rng, negative):
    """A decimal of 60 significant digits between 1 and 10."""
    digits = str(rng.randint(10**59, 10**60 - 1))
    return f"{'-' if negative else ''}{digits[0]}.{digits[1:]}"


def all_cases():
    """Every case, the hard points too when all 136 digits are compared."""
    rng = random.Random(SEED)
    result = hand_picked(rng) + random_cases(rng)
    if SHOWN.prec == KEPT.prec:
        result += hard_points(random.Random(136))
    return result


# The expected values, worked out in worker processes.

def computed(case_, digits):
    """mpmath's value of the case at digits, its arguments read at that precision."""
    mp.dps = digits
    return mpc(REFERENCES[case_.function](*(value(a) for a in case_.arguments)))


def settled(coarse, fine, digits):
    """re and im, each where the two precisions agree on it or it is residue,
    or None while either still moves."""
    size = max(abs(coarse), abs(fine))
    residue = size * mpf(10) ** (RESIDUE_MARGIN - digits)
    components = []
    for c, f in ((coarse.real, fine.real), (coarse.imag, fine.imag)):
        if c == 0 and f == 0:
            components.append(mpf(0))
        elif f != 0 and abs(c - f) <= abs(f) * AGREEMENT:
            components.append(f)
        elif abs(c) <= residue and abs(f) <= residue:
            components.append(mpf(0))
        else:
            return None
    return components


def kept_text(component):
    """The component rounded half-up as the calculator keeps it."""
    text = mp.nstr(component, KEPT.prec + 60, strip_zeros=False, min_fixed=1, max_fixed=0)
    return str(KEPT.plus(Decimal(text)))


def expected(case_):
    """("value", (re, im)) kept to 136 digits, ("range", "large" or "small"), or
    ("dropped", why) where mpmath raises, gives no finite value or never settles."""
    coarse_digits, fine_digits = PRECISIONS
    while True:
        try:
            coarse, fine = computed(case_, coarse_digits), computed(case_, fine_digits)
        except Exception as error:  # mpmath's poles, divergences and convergence failures
            return "dropped", f"mpmath raised {type(error).__name__}"
        if any(mp.isinf(c) or mp.isnan(c) for c in (fine.real, fine.imag)):
            return "dropped", "mpmath gave no finite value"
        components = settled(coarse, fine, coarse_digits)
        if components is not None:
            break
        if fine_digits >= PRECISION_LIMIT:
            return "dropped", f"unsettled at {fine_digits} digits"
        coarse_digits, fine_digits = fine_digits, 2 * fine_digits
    magnitudes = [abs(c) for c in components if c != 0]
    if magnitudes and max(magnitudes) >= TOO_LARGE:
        return "range", "large"
    if magnitudes and max(magnitudes) < TOO_SMALL:
        return "range", "small"
    if magnitudes and min(magnitudes) < TOO_SMALL:
        return "dropped", "one component below the exponent range"
    return "value", tuple(kept_text(c) for c in components)


def expected_values(cases_):
    """expected() of every case, over as many processes as there are cores."""
    with multiprocessing.Pool() as pool:
        return pool.map(expected, cases_, chunksize=4)


# orvane-cli's side.

def shown_components(text):
    """Splits what orvane-cli printed into re and im, as reference_digits.py does."""
    if not text.endswith("i"):
        return Decimal(text), Decimal(0)
    body = text[:-1]
    split = max(k for k in range(len(body)) if k == 0 or (body[k] in "+-" and body[k - 1] not in "Ee"))
    if split == 0:
        return Decimal(0), Decimal(body)
    return Decimal(body[:split]), Decimal(body[split:])


def run(lines):
    """What one orvane-cli process prints for the lines, a line each."""
    script = "".join(line + "\n" for line in lines)
    return subprocess.run([sys.argv[1], "--digits", str(SHOWN.prec)], input=script,
                          capture_output=True, text=True, encoding="utf-8",
                          check=False).stdout.splitlines()


def complex_text(re, im):
    """re and im written as orvane-cli writes a value: 2, 1.5i, 2-1.5i."""
    if im == 0:
        return str(re)
    if re == 0:
        return f"{im}i"
    return f"{re}{'' if im < 0 else '+'}{im}i"


def verdict(outcome, shown):
    """None when shown is the expected outcome, else the text expected."""
    kind, what = outcome
    if kind == "range":
        return None if shown.startswith(f"Error: result too {what}") else f"Error: result too {what}"
    re, im = (SHOWN.plus(Decimal(text)) for text in what)
    try:
        agrees = not shown.startswith("Error") and shown_components(shown) == (re, im)
    except (ValueError, ArithmeticError):
        agrees = False
    return None if agrees else complex_text(re, im)


def exact_verdict(text, shown):
    """None when shown is text itself, else text."""
    return None if shown == text else text


def error_verdict(words, shown):
    """None when shown is an error that says words, else what was wanted."""
    if shown.startswith("Error:") and words in shown:
        return None
    return f"Error: ...{words}" if words else "Error: ..."


def options():
    """Sets the digits shown from --digits; the functions --only names, or None."""
    if "--digits" in sys.argv:
        SHOWN.prec = int(sys.argv[sys.argv.index("--digits") + 1])
    if "--only" in sys.argv:
        return set(sys.argv[sys.argv.index("--only") + 1].split(","))
    return None


def main():
    only = options()
    cases_ = all_cases()
    exact_lines, error_lines = EXACT_LINES, ERROR_LINES
    if only is not None:
        cases_ = [c for c in cases_ if c.function in only]
        exact_lines = [(line, text) for line, text in exact_lines if line.split("(")[0] in only]
        error_lines = [(line, text) for line, text in error_lines if line.split("(")[0] in only]
    outcomes = expected_values(cases_)
    dropped = Counter()
    checks = []
    for case_, outcome in zip(cases_, outcomes):
        if outcome[0] == "dropped":
            dropped[f"{case_.function}: {outcome[1]}"] += 1
        else:
            checks.append((case_.function, case_.expression, outcome, verdict))
    checks += [(line.split("(")[0], line, text, exact_verdict) for line, text in exact_lines]
    checks += [(line.split("(")[0], line, words, error_verdict) for line, words in error_lines]
    output = run([expression for _, expression, _, _ in checks])
    if len(output) != len(checks):
        print(f"orvane-cli printed {len(output)} lines for {len(checks)} expressions")
        return 1
    failed = Counter()
    for (function, expression, outcome, judge), shown in zip(checks, output):
        wanted = judge(outcome, shown)
        if wanted is None:
            continue
        if sum(failed.values()) < FAILURES_LISTED:
            print(f"{expression}\n  shown:    {shown}\n  expected: {wanted}")
        failed[function] += 1
    left_out = ", ".join(f"{why} ({n})" for why, n in sorted(dropped.items()))
    if failed:
        print(f"{sum(failed.values())} of {len(checks)} lines wrong: "
              + ", ".join(f"{function} {n}" for function, n in sorted(failed.items())))
        if dropped:
            print(f"left out: {left_out}")
        return 1
    print(f"{len(checks)} lines agree in all {SHOWN.prec} digits shown "
          f"({len(exact_lines)} exact, {len(error_lines)} errors); "
          f"{sum(dropped.values())} cases left out" + (f": {left_out}" if dropped else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
