#!/usr/bin/env python3
"""Checks every digit orvane-cli shows for the built-in functions against mpmath.

The functions of real arguments (gamma, lngamma, erf, erfc, deg, rad, the
circular functions of degrees) get real arguments; cbrt, root and log get
complex ones too.

Each case is evaluated from the function's defining formula in mpmath at 600
and again at 900 digits (a part that moves between them is rounding residue of
a true zero, one that stays is a value, however small), rounded half-up to the 136 digits the calculator keeps and then to the
50 it shows, and compared part by part with what orvane-cli prints. All cases
run through one orvane-cli process. Exits with 1 at the first wrong digit.

The same functions in degree mode (orvane-cli --degrees) are checked too:
the circular ones taking degrees, their inverses and arg giving them.

With --digits 136 it compares all 136 digits, through orvane-cli's own
--digits 136, and adds arguments a hair from 0, 1 and -1 for every function
and complex products and quotients whose parts cancel (their expected
values exact, from Python's fractions). Precision is then raised, up to
12,000 digits, until every part is stable, so that a tiny part such as the
imaginary part of coth(949+0.84i), about -5E-825, is seen as a value rather
than rounding residue.

Usage: reference_digits.py PATH-TO-ORVANE-CLI [--digits 136]
"""

import random
import re
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction

from mpmath import mp, mpc, mpf

PRECISIONS = (600, 900)
KEPT = Context(prec=136, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
SHOWN = Context(prec=50, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
I = mpc(0, 1)


def snapped(value, x):
    """The sine or cosine rule: values below min(1E-50, |x| * 1E-134) are zero."""
    return abs(value) < min(mpf("1e-50"), abs(x) * mpf("1e-134"))


def keep_parts(value, zero_re=False, zero_im=False):
    return mpc(0 if zero_re else value.real, 0 if zero_im else value.imag)


def by_factors(value, t, re_factor, im_factor):
    """Zeroes the parts whose sine or cosine factor of t is snapped."""
    vanishes = {
        None: False,
        "sin": snapped(mp.sin(t), t),
        "cos": snapped(mp.cos(t), t),
    }
    either = vanishes["sin"] or vanishes["cos"]
    vanishes["either"] = either
    return keep_parts(value, vanishes[re_factor], vanishes[im_factor])


def ln(z):
    if z == 0:
        raise ZeroDivisionError
    return mp.log(z)


def sqrt(z):
    return mp.sqrt(z)


def exp(z):
    if z.imag == 0:
        return mp.exp(z.real)
    return by_factors(mp.exp(z), z.imag, "cos", "sin")


def sin(z):
    if z.imag == 0:
        return 0 if snapped(mp.sin(z.real), z.real) else mp.sin(z.real)
    return by_factors(mp.sin(z), z.real, "sin", "cos")


def cos(z):
    if z.imag == 0:
        return 0 if snapped(mp.cos(z.real), z.real) else mp.cos(z.real)
    return by_factors(mp.cos(z), z.real, "cos", "sin")


def tan(z):
    if z.imag == 0 and snapped(mp.cos(z.real), z.real):
        raise ZeroDivisionError
    return by_factors(mp.tan(z), z.real, "either", None)


def cot(z):
    if z.imag == 0 and (z.real == 0 or snapped(mp.sin(z.real), z.real)):
        raise ZeroDivisionError
    return by_factors(mp.cot(z), z.real, "either", None)


def sinh(z):
    return by_factors(mp.sinh(z), z.imag, "cos", "sin")


def cosh(z):
    return by_factors(mp.cosh(z), z.imag, "cos", "sin")


def tanh(z):
    return by_factors(mp.tanh(z), z.imag, None, "either")


def coth(z):
    if z == 0:
        raise ZeroDivisionError
    return by_factors(mp.coth(z), z.imag, None, "either")


def power(z, w):
    if z.imag == 0 and w.imag == 0 and z.real >= 0 and w.real >= 0:
        return mpf(1) if w == 0 else mp.power(z.real, w.real)
    if z == 0:
        raise ZeroDivisionError
    return by_factors(mp.exp(w * ln(z)), (w * ln(z)).imag, "cos", "sin")


def in_unit_interval(z):
    return z.imag == 0 and -1 <= z.real <= 1


def asin_on_cut(x):
    """asin of a real |x| > 1: the side continuous with the half-plane of x's sign."""
    return mp.sign(x) * (mp.pi / 2 + I * mp.acosh(abs(x)))


def asin(z):
    if in_unit_interval(z):
        return mp.asin(z.real)
    return asin_on_cut(z.real) if z.imag == 0 else mp.asin(z)


def acos(z):
    if in_unit_interval(z):
        return mp.acos(z.real)
    return mp.pi / 2 - asin_on_cut(z.real) if z.imag == 0 else mp.acos(z)


def acosh(z):
    """The principal value; on the real axis below 1, the value from above."""
    if z.imag != 0:
        return mp.acosh(z)
    x = z.real
    if x >= 1:
        return mp.acosh(x)
    return mp.acosh(-x) + I * mp.pi if x < -1 else I * mp.acos(x)


# The defining formulas, with the real shortcuts where a real argument lies
# inside the real function's domain (they give the same values); asin, acos
# and acosh take the principal values, whose formulas need another square root.
FUNCTIONS = {
    "abs": lambda z: abs(z),
    "sqrt": sqrt,
    "fact": lambda z: mp.factorial(z.real),
    "exp": exp,
    "ln": ln,
    "log2": lambda z: ln(z) / ln(mpf(2)),
    "log10": lambda z: ln(z) / ln(mpf(10)),
    "sin": sin,
    "cos": cos,
    "tan": tan,
    "cot": cot,
    "asin": asin,
    "acos": acos,
    "atan": lambda z: mp.atan(z.real) if z.imag == 0
    else (I / 2) * ln((I + z) / (I - z)),
    "acot": lambda z: mp.pi / 2 - (mp.atan(z.real) if z.imag == 0
                                   else (I / 2) * ln((I + z) / (I - z))),
    "sinh": sinh,
    "cosh": cosh,
    "tanh": tanh,
    "coth": coth,
    "asinh": lambda z: ln(z + sqrt(z * z + 1)),
    "acosh": acosh,
    "atanh": lambda z: ln((z + 1) / (1 - z)) / 2,
    "acoth": lambda z: ln((z + 1) / (z - 1)) / 2,
}


def real_root(z, n):
    """The real root of a real z (negative only for an odd n), else the principal one."""
    if z.imag == 0:
        x = z.real
        return -mp.root(-x, n) if x < 0 else mp.root(x, n)
    return mp.root(z, n)


def degrees(function):
    """The function of x degrees, as mpmath gives it in radians."""
    return lambda z: function(mpc(z.real * mp.pi / 180, 0))


# Functions beyond the original ones, each with the arguments it takes: real
# for the real-only ones.
REAL_FUNCTIONS = {
    "gamma": lambda z: mp.gamma(z.real),
    "lngamma": lambda z: mp.loggamma(z.real),
    "erf": lambda z: mp.erf(z.real),
    "erfc": lambda z: mp.erfc(z.real),
    "deg": lambda z: z.real * 180 / mp.pi,
    "rad": lambda z: z.real * mp.pi / 180,
}
COMPLEX_FUNCTIONS = {
    "cbrt": lambda z: real_root(z, 3),
    "arg": lambda z: mp.atan2(z.imag, z.real) if z != 0 else mpf(0),
}
# Functions with arguments of their own, checked below.
OWN_ARGUMENTS = {"pow", "root", "log"}
# Functions whose values are exact or rounded once from exact integers and
# fractions: other checks hold them to exact arithmetic rather than to mpmath.
EXACT_FUNCTIONS = {
    # parts, signs and rounding (tests/engine/expressions.txt)
    "sqr", "re", "im", "conj", "floor", "ceil", "trunc", "round", "frac", "sign", "min", "max",
    # integers and bits (the engine's module tests, based_numbers.py)
    "mod", "idiv", "gcd", "lcm", "ncr", "npr", "and", "or", "xor", "not", "shl", "shr",
    "hex", "oct", "bin",
    # statistics (statistics_reference.py)
    "sum", "product", "mean", "median", "var", "stdev", "pvar", "pstdev", "geomean", "harmean",
    # special functions of complex arguments (special_reference.py)
    "digamma", "beta", "gammainc", "erfi", "zeta", "polylog", "besselj", "bessely", "besseli",
    "besselk", "airyai", "airybi", "lambertw", "agm", "ellipk", "ellipe", "ei", "e1", "li", "si",
    "ci", "shi", "chi",
}


def number_text(rng, scale):
    """A decimal of up to 30 significant digits near 10^scale, either sign."""
    digits = rng.randint(1, 30)
    mantissa = str(rng.randint(10 ** (digits - 1), 10**digits - 1))
    sign = rng.choice(["", "-"])
    return f"{sign}{mantissa[0]}.{mantissa[1:] or '0'}E{scale}"


def complex_text(re, im):
    if im is None:
        return f"({re})"
    return f"({re}+({im})*i)"


def arguments(rng):
    """Hand-picked and random arguments: real, complex, tiny, huge, near 1,
    on and next to the cuts along both axes."""
    cases = []
    for re, im in [
        ("0.5", None), ("-0.5", None), ("2", None), ("-2", None), ("1", None), ("-1", None),
        ("0", "2"), ("0", "-2"), ("0", "0.5"), ("0", "-0.5"), ("3", "-4"), ("-3", "4"),
        ("1E+60", "1E+60"), ("1", "1E-100"), ("1", "1E-60"), ("1E+100", None),
        ("-1E+80", None), ("1E+135", None), ("1E-100", None), ("0.7", "1.3"),
        ("1.0000000001", None), ("0.9999999999", None), ("1", "1E-30"), ("-1", "-1E-30"),
        # Parts so unequal that MPC alone would work at a precision of their ratio.
        ("0.5", "1E-400"), ("2", "-1E-400"), ("1E-400", "2"), ("-3", "1E-400"),
        ("1E-400", "-0.5"), ("1", "1E-400"), ("-1", "-1E-400"), ("1E-300", "1E-300"),
        # Far out and near 0 in every quadrant and on the axes, where the
        # inverse functions take their first-order forms.
        ("1E+80", "1E+80"), ("-1E+80", "1E+80"), ("-1E+80", "-1E+80"), ("1E+80", "-1E+80"),
        ("0", "1E+80"), ("0", "-1E+80"), ("-1E+80", None), ("3E+80", "1"), ("-1", "-3E+80"),
        ("1E-80", "1E-80"), ("-1E-80", "1E-80"), ("0", "1E-80"),
    ]:
        cases.append((re, im))
    for cut in ["1.5", "-1.5", "3", "-3", "0.5", "-0.5"]:
        for offset in [None, "1E-30", "-1E-30"]:
            cases.append((cut, offset))
            cases.append((offset or "0", cut))
    for _ in range(40):
        cases.append((number_text(rng, rng.randint(-1, 1)), number_text(rng, rng.randint(-1, 1))))
    for _ in range(15):
        cases.append((number_text(rng, rng.randint(-1, 1)), None))
    for scale in [-100, -40, 40, 100]:
        cases.append((number_text(rng, scale), None))
        cases.append((number_text(rng, 0), number_text(rng, scale)))
        cases.append((number_text(rng, scale), number_text(rng, 0)))
    return cases


def exact(text):
    return mpf(text) if text is not None else mpf(0)


def kept(z):
    """z with each part rounded as the calculator keeps an intermediate value."""
    return mpc(*(mpf(str(KEPT.plus(Decimal(mp.nstr(part, 560, strip_zeros=False, min_fixed=1,
                                                           max_fixed=0)))))
                 for part in (z.real, z.imag)))


def rounded(part):
    """The true part rounded as the calculator keeps it, then as it shows it."""
    text = mp.nstr(part, 560, strip_zeros=False, min_fixed=1, max_fixed=0)
    return SHOWN.plus(KEPT.plus(Decimal(text)))


def evaluated(compute):
    """The case's value at each of the two precisions, or None where the formula fails.
    Checking all digits, the precisions rise until every part is stable."""
    precisions = PRECISIONS
    while True:
        values = []
        for digits in precisions:
            mp.dps = digits
            try:
                values.append(mpc(compute()))
            except (ZeroDivisionError, ValueError):
                return None
        coarse, fine = values
        unstable = any(is_residue(part, finer) and finer != 0 and part != finer
                       for part, finer in ((coarse.real, fine.real), (coarse.imag, fine.imag)))
        if SHOWN.prec == KEPT.prec and unstable and precisions[1] < 12000:
            precisions = (precisions[1], 2 * precisions[1])
            continue
        return values


def is_residue(part, finer):
    return finer == 0 or abs(part - finer) > abs(finer) * mpf("1e-200")


def expected_text(values):
    """(re, im) as Decimals at 50 digits, or None where the value is out of range."""
    coarse, fine = values
    parts = []
    for part, finer in ((coarse.real, fine.real), (coarse.imag, fine.imag)):
        if is_residue(part, finer):
            parts.append(Decimal(0))
        elif abs(finer) >= mpf("1e1000000") or abs(finer) < mpf("1e-1000000"):
            return None
        else:
            parts.append(rounded(finer))
    return tuple(parts)


def shown_parts(text):
    """Splits what orvane-cli printed into its two parts."""
    if not text.endswith("i"):
        return Decimal(text), Decimal(0)
    body = text[:-1]
    split = max(k for k in range(len(body)) if k == 0 or (body[k] in "+-" and body[k - 1] not in "Ee"))
    if split == 0:
        return Decimal(0), Decimal(body)
    return Decimal(body[:split]), Decimal(body[split:])


def cases():
    """(expression, how mpmath computes its value) for every case."""
    rng = random.Random(20261215)
    result = []

    def argument(re, im):
        return lambda: mpc(exact(re), exact(im))

    for name, function in FUNCTIONS.items():
        for re, im in arguments(rng):
            if name == "fact":
                n = rng.randint(0, 300)
                result.append((f"fact({n})", lambda n=n: mp.factorial(n)))
                continue
            z = argument(re, im)
            result.append((f"{name}{complex_text(re, im)}", lambda f=function, z=z: f(z())))
    powers = [(("1", "1E-400"), ("2.5", None)), (("-2", None), ("1E-400", None)),
              (("2", None), ("1", "1E-400")), (("0.5", "1E-400"), ("0.3", "-2"))]
    for _ in range(120):
        powers.append(((number_text(rng, rng.randint(-1, 1)), rng.choice([None, number_text(rng, 0)])),
                       (number_text(rng, 0), rng.choice([None, number_text(rng, -1)]))))
    for z, w in powers:
        result.append((f"pow({complex_text(*z)};{complex_text(*w)})",
                       lambda z=argument(*z), w=argument(*w): power(z(), w())))
    reals = ["0.5", "-0.5", "2.5", "-2.5", "1", "7", "30", "1E-100", "-1E-100", "1.0000000001",
             "170.5", "-170.5", "1E+5", "3.7E+4", "-3.5E+2", "27", "1E+300"]
    reals += [number_text(rng, rng.randint(-2, 2)) for _ in range(40)]
    for name, function in REAL_FUNCTIONS.items():
        for x in reals:
            if name == "lngamma" and exact(x) <= 0:
                continue
            if name.startswith("erf") and abs(exact(x)) > 1E+10:
                continue
            if name == "gamma" and exact(x) <= 0 and exact(x) == int(exact(x)):
                continue
            result.append((f"{name}({x})", lambda f=function, z=argument(x, None): f(z())))
    for name, function in COMPLEX_FUNCTIONS.items():
        for re, im in arguments(rng):
            result.append((f"{name}{complex_text(re, im)}",
                           lambda f=function, z=argument(re, im): f(z())))
    for _ in range(60):
        z = (number_text(rng, rng.randint(-3, 3)), rng.choice([None, number_text(rng, 0)]))
        n = rng.randint(1, 12)
        if z[1] is None and exact(z[0]) < 0 and n % 2 == 0:
            continue
        result.append((f"root({complex_text(*z)};{n})",
                       lambda z=argument(*z), n=n: real_root(z(), n)))
    for _ in range(60):
        b = (number_text(rng, rng.randint(-2, 2)), rng.choice([None, None, number_text(rng, 0)]))
        x = (number_text(rng, rng.randint(-5, 5)), rng.choice([None, None, number_text(rng, 0)]))
        result.append((f"log({complex_text(*b)};{complex_text(*x)})",
                       lambda b=argument(*b), x=argument(*x): ln(x()) / ln(b())))
    # Magnitudes whose squares leave the decimals' range, in every quadrant
    # and on both axes, and the logarithm of a sine near 3.3E+620760.
    for re, im in [("-1E+999999", None), ("0", "1E+999999"), ("1E+600000", "1E+600000"),
                   ("1", "3E+700000"), ("-5E+800000", None), ("1E-600000", "1E-600000"),
                   ("-3E-700000", None), ("0", "-3E-700000"), ("-2E+500001", "-7E+499990"),
                   ("4.5E-999990", "-1E-999999"), ("0.6", "1E-500000"), ("-1", "-1E-999999")]:
        for name in ("ln", "log2", "log10"):
            result.append((f"{name}{complex_text(re, im)}",
                           lambda f=FUNCTIONS[name], z=argument(re, im): f(z())))
        result.append((f"log(2;{complex_text(re, im)})",
                       lambda z=argument(re, im): ln(z()) / ln(mpf(2))))
    result.append(("log(exp(0.09); sin(pow(0.074+17.023326i; 5)))",
                   lambda: ln(kept(mp.sin(mpc("0.074", "17.023326") ** 5)))
                   / ln(kept(mp.exp(mpf("0.09"))))))
    for name, function in (("sin", sin), ("cos", cos), ("tan", tan), ("cot", cot)):
        for x in ["30", "45", "60", "1", "-30", "135.5", "1E-50", "359.999", "1E+100",
                  number_text(rng, 1), number_text(rng, 2)]:
            if name in ("tan", "cot") and exact(x) % 45 == 0:
                continue
            result.append((f"{name}({x}\u00b0)",
                           lambda f=degrees(function), z=argument(x, None): f(z())))
    return [(expression, values) for expression, compute in result
            if (values := evaluated(compute)) is not None]


def in_degrees(function):
    """The function's value in degrees, as mpmath gives it in radians."""
    return lambda z: function(z) * 180 / mp.pi


# Degree mode: the circular functions take degrees, their inverses and arg give them.
DEGREE_FUNCTIONS = {
    **{name: lambda z, f=FUNCTIONS[name]: f(z * mp.pi / 180) for name in ("sin", "cos", "tan", "cot")},
    **{name: in_degrees(FUNCTIONS[name]) for name in ("asin", "acos", "atan", "acot")},
    "arg": in_degrees(lambda z: mp.atan2(z.imag, z.real) if z != 0 else mpf(0)),
}


def degree_cases(rng):
    """(expression, its values) for orvane-cli --degrees: every function at
    real and complex arguments, the angles a circular function is exact at
    included."""
    reals = ["30", "45", "60", "90", "-30", "135", "1", "135.5", "1E-50", "359.999", "1E+100",
             "0.5", "-0.5", "1", "-1", "2", "0"]
    reals += [number_text(rng, rng.randint(-2, 2)) for _ in range(20)]
    complexes = [("3", "-4"), ("-3", "4"), ("0", "2"), ("0.7", "1.3"), ("1E+60", "1E+60"),
                 ("1.5", "1E-30"), ("-1.5", "-1E-30")]
    complexes += [(number_text(rng, rng.randint(-1, 1)), number_text(rng, rng.randint(-1, 1)))
                  for _ in range(20)]
    # Angles of points whose parts lie far apart in magnitude, near 0, 90 and 180.
    far_apart = [("-1E+999999", "1E-999999"), ("-1", "-1E-999999"), ("1E-999999", "1"),
                 ("-1E-999999", "-1E+999999"), ("1", "1E-300"), ("1", "-3.7E-400"),
                 ("-1", "1E-300"), ("2E-400", "-1"), ("1E+300", "7")]
    far_reals = ["1E-999999", "-1E-999999", "1E+300", "-2.5E+400", "1E-300"]
    result = []
    for name, function in DEGREE_FUNCTIONS.items():
        points = [(x, None) for x in reals] + complexes
        if name == "arg":
            points += far_apart
        if name == "acot":
            points += [(x, None) for x in far_reals]
        for re, im in points:
            compute = lambda f=function, z=(re, im): f(mpc(exact(z[0]), exact(z[1])))
            if (values := evaluated(compute)) is not None:
                result.append((f"{name}{complex_text(re, im)}", values))
    return result


def near_special_points():
    """Complex arguments a hair from 0, 1 and -1, and from i and -i."""
    return [("1", "1E-40"), ("1", "-1E-40"), ("0.999999999999999999999999999999", "1E-35"),
            ("1.000000000000000000000000000001", "-1E-35"), ("-1", "1E-40"),
            ("-1.000000000000000000000000000001", "1E-35"), ("-0.99999999999999999999", "-1E-25"),
            ("1E-40", "1E-45"), ("-1E-40", "1E-40"), ("1E-45", "-1E-40"),
            ("1E-40", "1"), ("-1E-40", "0.999999999999999999999999999999"),
            ("1E-35", "-1.000000000000000000000000000001"), ("949", "0.84")]


def exact_part(value):
    """A part given exactly as a Fraction, rounded half-up to 136 digits."""
    if value == 0:
        return Decimal(0)
    return KEPT.divide(Decimal(value.numerator), Decimal(value.denominator))


def cancelling_arithmetic(rng):
    """(expression, expected parts) of products and quotients whose parts cancel."""
    result = []
    for _ in range(40):
        a, b, c = (KEPT.plus(Decimal(number_text(rng, 0)) + Decimal(f"1E-{rng.randint(20, 90)}"))
                   for _ in range(3))
        d = KEPT.divide(KEPT.multiply(a, c), b)
        fa, fb, fc, fd = (Fraction(x) for x in (a, b, c, d))
        result.append((f"({a}+({b})*i)*({c}+({d})*i)",
                       (exact_part(fa * fc - fb * fd), exact_part(fa * fd + fb * fc))))
        norm = fd * fd + fc * fc
        result.append((f"({a}+({b})*i)/({d}+({c})*i)",
                       (exact_part((fa * fd + fb * fc) / norm),
                        exact_part((fb * fd - fa * fc) / norm))))
    return result


def functions_in_help():
    """The names of the functions that orvane-cli's help lists, one a line."""
    text = subprocess.run([sys.argv[1]], input="help\n", capture_output=True, text=True,
                          encoding="utf-8", check=False).stdout
    listing = text[text.index("Functions"):] if "Functions" in text else ""
    return set(re.findall(r"^  ([a-z][a-z0-9]*)\(", listing, re.MULTILINE))


def every_function_has_a_reference():
    """Whether each function that help lists is checked here or is one of the
    exact ones, and each named here is still listed: so that a new function
    cannot go without a reference unnoticed."""
    listed = functions_in_help()
    named = set(FUNCTIONS) | set(REAL_FUNCTIONS) | set(COMPLEX_FUNCTIONS) | OWN_ARGUMENTS
    unchecked = listed - named - EXACT_FUNCTIONS
    stale = (named | EXACT_FUNCTIONS) - listed
    for name in sorted(unchecked):
        print(f"{name}: listed by help, but neither given a reference here nor named exact")
    for name in sorted(stale):
        print(f"{name}: named here, but not a function that help lists")
    return not unchecked and not stale


def main():
    if "--digits" in sys.argv:
        SHOWN.prec = int(sys.argv[sys.argv.index("--digits") + 1])
    if not every_function_has_a_reference():
        return 1
    all_digits = SHOWN.prec == KEPT.prec
    all_cases = cases()
    if all_digits:
        rng = random.Random(136)
        for name, function in FUNCTIONS.items():
            if name == "fact":
                continue
            for re, im in near_special_points():
                compute = lambda f=function, z=(re, im): f(mpc(exact(z[0]), exact(z[1])))
                if (values := evaluated(compute)) is not None:
                    all_cases.append((f"{name}{complex_text(re, im)}", values))
    arithmetic = cancelling_arithmetic(random.Random(7)) if all_digits else []
    in_degrees_mode = degree_cases(random.Random(180))
    arithmetic_agrees = agrees(arithmetic, run(arithmetic), lambda expected: expected)
    if not (arithmetic_agrees and agrees(all_cases, run(all_cases), expected_text)
            and agrees(in_degrees_mode, run(in_degrees_mode, "--degrees"), expected_text)):
        return 1
    total = len(all_cases) + len(arithmetic) + len(in_degrees_mode)
    print(f"{total} cases agree in all {SHOWN.prec} digits shown")
    return 0


def run(cases_to_run, *options):
    """What one orvane-cli process prints for the cases' expressions, a line each."""
    script = "".join(expression + "\n" for expression, _ in cases_to_run)
    return subprocess.run([sys.argv[1], "--digits", str(SHOWN.prec), *options], input=script,
                          capture_output=True, text=True, encoding="utf-8",
                          check=False).stdout.splitlines()


def agrees(cases_run, output, expected_of):
    """Whether every line shown is the case's expected value, or the range error
    where expected_of gives None; prints the first that is not."""
    if len(output) != len(cases_run):
        print(f"orvane-cli printed {len(output)} lines for {len(cases_run)} expressions")
        return False
    for (expression, value), shown in zip(cases_run, output):
        expected = expected_of(value)
        if expected is None:
            if not shown.startswith("Error: result too"):
                print(f"{expression}: expected a range error, got {shown}")
                return False
            continue
        if shown.startswith("Error") or shown_parts(shown) != expected:
            print(f"{expression}\n  shown:    {shown}\n  expected: {expected[0]} {expected[1]}i")
            return False
    return True


if __name__ == "__main__":
    sys.exit(main())
