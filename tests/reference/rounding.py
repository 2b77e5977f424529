"""Exact rationals rounded to a binary format: float (24-bit significand) or
the x87 extended format (64-bit), round half to even. Subnormals are left
out; the values these scripts meet are far from them."""
from fractions import Fraction


def rounded(x, bits):
    x = Fraction(x)
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    ulp = Fraction(2) ** (e - bits + 1)
    q = a / ulp
    n = q.numerator // q.denominator
    r = q - n
    if r > Fraction(1, 2) or (r == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return sign * n * ulp


def f32(x):
    return rounded(x, 24)


def ext(x):
    return rounded(x, 64)
