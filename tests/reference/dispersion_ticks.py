"""Tick texts of the dispersion plot with every operation in float: the bounds
read as numbers, their difference, times the float 0.2, k times the step, the
re-read minimum plus that. Prints the ticks of the ranges the tests use.

    python3 tests/reference/dispersion_ticks.py
"""
from fractions import Fraction

from rounding import f32


def g(x, digits):
    return "%.*g" % (digits, float(x))


def ticks(low, high, digits):
    number = lambda text: Fraction(text) if text.strip() else Fraction(0)
    step = f32(f32(f32(number(high)) - f32(number(low))) * f32(Fraction(2, 10)))
    first = g(f32(number(low)), digits)
    minimum = f32(number(first))
    return [first] + [g(f32(minimum + f32(k * step)), digits) for k in range(1, 6)]


for low, high, digits in [("0.30", "1.315", 3), ("1.94", "1.465", 3), ("4306", "4", 5),
                          ("3839", "111405", 5), ("0.70", "", 3), ("0.7", "1.45", 3),
                          ("3000", "6000", 5), ("1.2345", "2.2345", 3)]:
    print(low, "..", high, ticks(low, high, digits))
