#!/usr/bin/env python3
"""Checks numbers written in other bases, and hex, oct and bin, against Python.

Literals in every base from 2 to 36, with the base in subscript digits
(1010₂, zz.z₃₆) or after a prefix (0x.8, 0B10.1), letters in either case and
a point among the digits or not, must give the exact value of what they
spell, rounded once, half-up, to the 136 digits the calculator keeps:
Python's int(digits, base) and a Fraction over the base's power, rounded by
decimal at 136 digits. A long integer so written that 136 digits cannot hold
must be refused by mod, as any other rounded integer is, and one they hold
must give Python's remainder.

hex, oct and bin with a width in bits must write Python's
format(x & (2**w - 1)) in as many digits as the width takes, or refuse an x
outside -2^(w-1) <= x < 2^w. Without a width, a value with a fraction must
be written as its exact expansion from its 136 decimal digits, digit by
digit with Fractions: whole where it ends and the value is exact, else cut
after as many significant digits as 136 decimal digits carry (the largest L
with base^L < 10^136), with at least one fraction digit, and followed by
"…" where it goes on.

The cases come from a fixed seed and run through one orvane-cli process
with --digits 136. Prints each group's number of cases and of failures, with
its first three failing cases, and exits with 1 if any case fails.

Usage: based_numbers.py PATH-TO-ORVANE-CLI
"""

import sys
from decimal import ROUND_HALF_UP, Context, Decimal, InvalidOperation
from fractions import Fraction

from grouped_cases import Refused, Text, run_groups

SEED = 20261216
KEPT_DIGITS = 136
KEPT = Context(prec=KEPT_DIGITS, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
SUBSCRIPTS = str.maketrans("0123456789", "₀₁₂₃₄₅₆₇₈₉")
PREFIXES = {16: "x", 8: "o", 2: "b"}
FUNCTIONS = {"hex": 16, "oct": 8, "bin": 2}


# What a case expects orvane-cli to print.

class Value:
    """A real or imaginary number, exact as a Fraction, shown at 136 digits;
    an imaginary 0 is shown as 0."""

    def __init__(self, exact, imaginary=False):
        self.kept = KEPT.divide(Decimal(exact.numerator), Decimal(exact.denominator))
        self.imaginary = imaginary and exact != 0

    def agrees(self, line):
        if line.startswith("Error") or line.endswith("i") != self.imaginary:
            return False
        try:
            return Decimal(line[:-1] if self.imaginary else line) == self.kept
        except InvalidOperation:
            return False

    def __str__(self):
        return f"{self.kept}{'i' if self.imaginary else ''}"


def is_kept_exactly(n):
    """Whether the integer n fits in the calculator's 136 significant digits."""
    return len(str(abs(n)).rstrip("0")) <= KEPT_DIGITS


def kept_value(exact):
    """The exact rational rounded half-up to 136 digits, and whether it was rounded."""
    if exact == 0:
        return Fraction(0), False
    kept = Fraction(KEPT.divide(Decimal(exact.numerator), Decimal(exact.denominator)))
    return kept, kept != exact


# Writing numbers in a base.

def random_digits(rng, base, count):
    """count digits of the base, letters in a random case, the first not 0 unless alone."""
    digits = [rng.choice(DIGITS[1:base]) if k == 0 and count > 1 else rng.choice(DIGITS[:base])
              for k in range(count)]
    return "".join(d.lower() if rng.random() < 0.5 else d for d in digits)


def with_point(rng, digits):
    """The digits with a point somewhere among them or at an end, or without one."""
    if rng.random() < 0.25:
        return digits, 0
    place = rng.randint(0, len(digits))
    return digits[:place] + "." + digits[place:], len(digits) - place


def spelled_value(digits, base, places):
    """What digits of the base with `places` of them after the point stand for."""
    return Fraction(int(digits, base), base**places)


def literal_count(rng):
    """Digits of a literal: few, as people type, or many, past what 136 digits hold."""
    return rng.choice([rng.randint(1, 6), rng.randint(7, 40), rng.randint(41, 160)])


def subscript_literals(rng):
    cases = []
    for base in list(range(2, 37)) * 6:
        digits = random_digits(rng, base, literal_count(rng))
        written, places = with_point(rng, digits)
        imaginary = rng.random() < 0.1
        text = written + str(base).translate(SUBSCRIPTS) + ("i" if imaginary else "")
        cases.append((text, Value(spelled_value(digits, base, places), imaginary)))
    return cases


def prefixed_literals(rng):
    cases = []
    for base in list(PREFIXES) * 60:
        digits = random_digits(rng, base, literal_count(rng))
        written, places = with_point(rng, digits)
        prefix = PREFIXES[base] if rng.random() < 0.5 else PREFIXES[base].upper()
        cases.append((f"0{prefix}{written}", Value(spelled_value(digits, base, places))))
    return cases


def long_integers_in_mod(rng):
    """Integers in a base near and past 136 digits: mod must know them or refuse them."""
    cases = []
    for _ in range(150):
        base = rng.randint(2, 36)
        digits = random_digits(rng, base, rng.randint(1, 200))
        if rng.random() < 0.3:
            digits += "0" * rng.randint(1, 120)
        n = int(digits, base)
        m = rng.randint(2, 10**6)
        text = f"mod({digits}{str(base).translate(SUBSCRIPTS)}; {m})"
        cases.append((text, Value(Fraction(n % m)) if is_kept_exactly(n)
                      else Refused("the integer was rounded")))
    return cases


# hex, oct and bin in two's complement.

def twos_complement(name, x, width):
    """What name(x; width) must print: the low width bits of x in all the width's digits."""
    base = FUNCTIONS[name]
    bits = {16: 4, 8: 3, 2: 1}[base]
    count = -(-width // bits)
    code = {16: "X", 8: "o", 2: "b"}[base]
    return f"0{PREFIXES[base]}{format(x & (2**width - 1), f'0{count}{code}')}"


def spellings(rng, n):
    """The integer n as people write it."""
    return rng.choice([str(n), f"{n}.0", f"{2 * n}/2", f"{n * 10}E-1", f"({n}+0.5)*2-{n}-1"])


def near_the_limits(rng, width):
    """An integer in, at or just beyond the range of a width, or anywhere near
    it; for the widest, whose limits 136 digits cannot hold, one of 40 digits."""
    if width > 400:
        return rng.randint(-(10**40), 10**40)
    low, high = -(2 ** (width - 1)), 2**width - 1
    return rng.choice([low, high, low - 1, high + 1, rng.randint(low, high),
                       rng.randint(low, 0), rng.randint(2 * low - 5, 2 * high + 5)])


def widths(rng):
    cases = []
    for _ in range(400):
        name = rng.choice(list(FUNCTIONS))
        width = rng.choice([rng.randint(1, 16), rng.randint(17, 130), 256, 400, 1000, 65536])
        x = near_the_limits(rng, width)
        text = f"{name}({spellings(rng, x)}; {rng.choice([str(width), f'{width}.0'])})"
        fits = -(2 ** (width - 1)) <= x < 2**width
        cases.append((text, Text(twos_complement(name, x, width)) if fits
                      else Refused("the value does not fit")))
    return cases


# hex, oct and bin of values with a fraction.

def significant_digits(base):
    """How many digits of the base 136 decimal digits carry: the largest L with base^L < 10^136."""
    count = 0
    while base ** (count + 1) < 10**KEPT_DIGITS:
        count += 1
    return count


def expansion(name, exact):
    """What name(x) must print for the value x of exact rational value `exact`."""
    base = FUNCTIONS[name]
    value, rounded = kept_value(exact)
    magnitude = abs(value)
    whole = magnitude.numerator // magnitude.denominator
    fraction = magnitude - whole
    integer_digits = ""
    while whole:
        integer_digits = DIGITS[whole % base] + integer_digits
        whole //= base
    significant = len(integer_digits)
    odd_part = fraction.denominator
    while odd_part % 2 == 0:
        odd_part //= 2
    shown_whole = odd_part == 1 and not rounded
    limit = significant_digits(base)
    fraction_digits = ""
    while fraction and (shown_whole or significant < limit or not fraction_digits):
        fraction *= base
        digit = fraction.numerator // fraction.denominator
        fraction -= digit
        fraction_digits += DIGITS[digit]
        significant += 1 if significant or digit else 0
    sign = "-" if value < 0 else ""
    text = f"{sign}0{PREFIXES[base]}{integer_digits or '0'}"
    if fraction_digits:
        text += "." + fraction_digits
    return text + ("…" if fraction else "")


def short_decimal(rng):
    """A decimal of up to 30 digits at a random scale, either sign, not an integer."""
    while True:
        digits = rng.randint(1, 30)
        coefficient = rng.randint(10 ** (digits - 1), 10**digits - 1)
        scale = rng.randint(-60, 20)
        value = rng.choice([-1, 1]) * Fraction(coefficient) * Fraction(10) ** scale
        if value.denominator != 1:
            return f"{'-' if value < 0 else ''}{coefficient}E{scale}", value


def fractions_shown(rng):
    cases = []
    for _ in range(240):
        name = rng.choice(list(FUNCTIONS))
        text, value = short_decimal(rng)
        cases.append((f"{name}({text})", Text(expansion(name, value))))
    # Sums of powers of 2 end in every base here; quotients are rounded first.
    for _ in range(60):
        name = rng.choice(list(FUNCTIONS))
        a, b = rng.randint(0, 40), rng.randint(41, 190)
        cases.append((f"{name}(2^-{a}+2^-{b})", Text(expansion(name, Fraction(1, 2**a) +
                                                              Fraction(1, 2**b)))))
        p, q = rng.randint(-10**6, 10**6), rng.randint(2, 10**4)
        if Fraction(p, q).denominator != 1:
            cases.append((f"{name}({p}/{q})", Text(expansion(name, Fraction(p, q)))))
    return cases


GROUPS = {
    "literals with a subscript base": subscript_literals,
    "literals after a prefix": prefixed_literals,
    "long integers in a base to mod": long_integers_in_mod,
    "two's complement in a width": widths,
    "fractions in hex, oct and bin": fractions_shown,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1])
        return 2
    return run_groups(GROUPS, SEED, [sys.argv[1], "--digits", str(KEPT_DIGITS)])


if __name__ == "__main__":
    sys.exit(main())
