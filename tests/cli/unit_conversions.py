#!/usr/bin/env python3
"""Checks every unit conversion orvane-cli shows against the units' published definitions.

The sizes below are the exact definitions of the International System and of
the 1959 international yard and pound agreement (as NIST SP 811 lists them),
each written in terms of the unit it is defined by, so that none of the
calculator's own numbers is copied here. Every ordered pair of distinct units
of one kind is converted at eight values (exact, tiny, huge, negative, and
pi to 136 digits so that a product has to round), all in one orvane-cli
process showing all 136 digits.

The calculator promises the exact value of the definitions, rounded once,
half-up, to 136 digits: for units with a size the value times the exact
ratio of the sizes, for temperatures the exact value of the affine
definitions; both are computed here from Python's fractions.

Usage: unit_conversions.py PATH-TO-ORVANE-CLI
"""

import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction

KEPT = Context(prec=136, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-(10**9))

METRE = Fraction(1)
INCH = Fraction("0.0254") * METRE
FOOT = 12 * INCH
MILE = 5280 * FOOT
NAUTICAL_MILE = 1852 * METRE
GRAM = Fraction(1)
POUND = Fraction("453.59237") * GRAM
SECOND = Fraction(1)
MINUTE = 60 * SECOND
HOUR = 60 * MINUTE

# Each kind of quantity with its units and their sizes in the kind's base unit.
SIZES = {
    "length": {
        "mil": INCH / 1000,
        "in": INCH,
        "ft": FOOT,
        "yd": 3 * FOOT,
        "mi": MILE,
        "micron": METRE / 10**6,
        "mm": METRE / 1000,
        "cm": METRE / 100,
        "m": METRE,
        "km": 1000 * METRE,
    },
    "weight": {
        "lb": POUND,
        "oz": POUND / 16,
        "g": GRAM,
        "kg": 1000 * GRAM,
    },
    "time": {
        "micros": SECOND / 10**6,
        "ms": SECOND / 1000,
        "s": SECOND,
        "min": MINUTE,
        "h": HOUR,
        "d": 24 * HOUR,
    },
    "speed": {
        "mi/h": MILE / HOUR,
        "m/s": METRE / SECOND,
        "ft/h": FOOT / HOUR,
        "km/h": 1000 * METRE / HOUR,
        "knot": NAUTICAL_MILE / HOUR,
    },
}

# A temperature to and from degrees Celsius: T = t + 273.15 K, and
# t(F) = 1.8 t + 32.
CELSIUS_OF = {
    "c": lambda t: t,
    "k": lambda t: t - Fraction("273.15"),
    "f": lambda t: (t - 32) / Fraction("1.8"),
}
FROM_CELSIUS = {
    "c": lambda t: t,
    "k": lambda t: t + Fraction("273.15"),
    "f": lambda t: Fraction("1.8") * t + 32,
}

PI = ("3.1415926535897932384626433832795028841971693993751058209749445923078164062862089"
      "98628034825342117067982148086513282306647093844609550582")
VALUES = ["1", "0.3", "123456.789", "-40", "1E-50", "9.87654321E+300", PI,
          "-0.000123456789012345678901234567890123456789"]
# Near the scales' zeros, where an offset cancels nearly every digit, and far
# from them, where it is below the last digit kept.
TEMPERATURE_VALUES = ["-273.15", "-273.1500000000000000000000000000001", "32.000000000000000001",
                      "-459.67", "459.67", "1E-999999", "-1E+999999", "273.15" + "0" * 130 + "1"]


def decimal_of(fraction):
    """A ratio of integers rounded half-up to 136 digits."""
    return KEPT.divide(Decimal(fraction.numerator), Decimal(fraction.denominator))


def converted_with_size(value, size_from, size_to):
    """The promised result: the exact product rounded once."""
    return decimal_of(Fraction(value) * size_from / size_to)


def exact_temperature(value, unit_from, unit_to):
    return FROM_CELSIUS[unit_to](CELSIUS_OF[unit_from](Fraction(value)))


def cases():
    """(expression, expected 136-digit Decimal) for every conversion."""
    result = []
    for units in SIZES.values():
        for unit_from, size_from in units.items():
            for unit_to, size_to in units.items():
                if unit_from == unit_to:
                    continue
                for text in VALUES:
                    expected = converted_with_size(KEPT.create_decimal(text), size_from, size_to)
                    result.append((f"{text}[{unit_from}->{unit_to}]", expected))
    for unit_from in CELSIUS_OF:
        for unit_to in FROM_CELSIUS:
            if unit_from == unit_to:
                continue
            for text in VALUES + TEMPERATURE_VALUES:
                exact = exact_temperature(KEPT.create_decimal(text), unit_from, unit_to)
                result.append((f"{text}[{unit_from}->{unit_to}]", decimal_of(exact)))
    return result


def agrees(shown, expected):
    try:
        return Decimal(shown) == expected
    except ArithmeticError:
        return False


def shown_lines(cli, expressions):
    """What orvane-cli prints for the expressions, all 136 digits, a line each."""
    script = "".join(expression + "\n" for expression in expressions)
    return subprocess.run([cli, "--digits", "136"], input=script, capture_output=True, text=True,
                          encoding="utf-8", check=False).stdout.splitlines()


def main():
    all_cases = cases()
    shown = shown_lines(sys.argv[1], [expression for expression, _ in all_cases])
    if len(shown) != len(all_cases):
        print(f"orvane-cli printed {len(shown)} lines for {len(all_cases)} conversions")
        return 1
    wrong = [(case, line) for case, line in zip(all_cases, shown) if not agrees(line, case[1])]
    for (expression, expected), line in wrong:
        print(f"{expression}\n  shown:    {line}\n  expected: {expected}")
    print(f"{len(all_cases) - len(wrong)} of {len(all_cases)} conversions agree with the units' "
          "definitions")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
