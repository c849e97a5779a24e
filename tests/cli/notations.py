#!/usr/bin/env python3
"""Checks the notations orvane-cli writes results in against Python's decimal.

Values of every size and sign, typed as people type them, go through
orvane-cli --notation scientific, engineering and fixed (at several digits
and decimals); complex values too. The expected texts are formed here from
the definitions with Python's decimal: the value held to 136 digits, then
- scientific: rounded half-up to the digits shown, trailing zeros dropped,
  one digit before the point and the exponent, which is left out when 0;
- engineering: the same, with 1 to 3 digits before the point and the
  exponent a multiple of 3;
- fixed: rounded half-up to the decimals, every place written, no minus
  sign on a zero; scientific instead where that would pass 1,000 characters.
Prints the failures and exits with 1 if there are any.

Usage: notations.py PATH-TO-ORVANE-CLI
"""

import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

KEPT = Context(prec=136, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)
LONGEST_FIXED = 1000


def shown_digits(value, digits):
    return Context(prec=digits, rounding=ROUND_HALF_UP, Emax=10**7, Emin=-(10**7)).plus(
        value).normalize(Context(prec=digits, Emax=10**7, Emin=-(10**7)))


def with_exponent(mantissa, exponent):
    return mantissa if exponent == 0 else f"{mantissa}E{exponent:+d}"


def plain(value):
    """The digits of a Decimal without an exponent, trailing zeros dropped."""
    text = f"{value:f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def scientific(value, digits):
    if value == 0:
        return "0"
    value = shown_digits(value, digits)
    exponent = value.adjusted()
    return with_exponent(plain(value.scaleb(-exponent)), exponent)


def engineering(value, digits):
    if value == 0:
        return "0"
    value = shown_digits(value, digits)
    exponent = value.adjusted() // 3 * 3
    return with_exponent(plain(value.scaleb(-exponent)), exponent)


def fixed(value, decimals, digits):
    whole = max(value.adjusted() + 1, 1) if value != 0 else 1
    if whole + decimals + 2 > LONGEST_FIXED:
        return scientific(value, digits)
    wide = Context(prec=LONGEST_FIXED + 200, rounding=ROUND_HALF_UP, Emax=10**7, Emin=-(10**7))
    text = f"{value.quantize(Decimal(1).scaleb(-decimals), context=wide):f}"
    return text.removeprefix("-") if Decimal(text) == 0 else text


def complex_text(re, im, write):
    if im == 0:
        return write(re)
    imaginary = write(im)
    sign = "-" if imaginary.startswith("-") else ("" if re == 0 else "+")
    return ("" if re == 0 else write(re)) + sign + imaginary.removeprefix("-") + "i"


def random_value(rng):
    digits = rng.randint(1, 40)
    coefficient = rng.randint(10 ** (digits - 1), 10**digits - 1) * rng.choice([-1, 1])
    exponent = rng.choice([rng.randint(-8, 8), rng.randint(-60, 60), rng.randint(-3000, 3000)])
    return Decimal(coefficient).scaleb(exponent - digits + 1)


def typed(value):
    """How a person types the value: plain digits where short, else with an exponent."""
    text = f"{value:f}" if -20 < value.adjusted() < 30 else f"{value:E}"
    return text


def cases():
    rng = random.Random(3310)
    values = [Decimal(v) for v in ("6.02214076E+23", "5", "12", "1500", "0.0015", "0.015",
                                   "-1234.5", "0", "1E-999999", "9.9999", "0.0005", "-0.005",
                                   "999.9996", "1E+999", "2.5", "-2.5")]
    values += [random_value(rng) for _ in range(150)]
    result = []
    for digits in (50, 8, 1, 136):
        for value in values:
            held = KEPT.plus(value)
            result.append((["--notation", "scientific", "--digits", str(digits)], typed(value),
                           scientific(held, digits)))
            result.append((["--notation", "engineering", "--digits", str(digits)], typed(value),
                           engineering(held, digits)))
    for decimals in (0, 2, 5, 136):
        for value in values:
            held = KEPT.plus(value)
            result.append((["--decimals", str(decimals)], typed(value),
                           fixed(held, decimals, 50)))
    for _ in range(30):
        re, im = KEPT.plus(random_value(rng)), KEPT.plus(random_value(rng))
        expression = f"({typed(re)})+({typed(im)})*i"
        result.append((["--notation", "engineering"], expression,
                       complex_text(re, im, lambda x: engineering(x, 50))))
        result.append((["--decimals", "3"], expression,
                       complex_text(re, im, lambda x: fixed(x, 3, 50))))
    return result


def main():
    cli = sys.argv[1]
    by_options = {}
    for options, expression, expected in cases():
        by_options.setdefault(tuple(options), []).append((expression, expected))
    failures = 0
    total = 0
    for options, rows in by_options.items():
        script = "".join(expression + "\n" for expression, _ in rows)
        shown = subprocess.run([cli, *options], input=script, capture_output=True, text=True,
                               check=False).stdout.splitlines()
        if len(shown) != len(rows):
            print(f"{' '.join(options)}: {len(shown)} lines for {len(rows)} expressions")
            return 1
        for (expression, expected), line in zip(rows, shown):
            total += 1
            if line != expected:
                failures += 1
                if failures <= 5:
                    print(f"{' '.join(options)} {expression}\n  shown:    {line}\n"
                          f"  expected: {expected}")
    print(f"{total - failures} of {total} results written as the notations define them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
