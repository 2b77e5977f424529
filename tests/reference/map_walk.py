"""The cells of a correlation map for every pair and resolution, from the pair
table and the walk as written, every operation rounded to the extended
format: columns, rows, the last column's x and the last row's y (as %.21Le
prints them) and the bounds of the painted pixels. Prints the rows of the
table in CorrelationMapTest.

    python3 tests/reference/map_walk.py
"""
import math
from decimal import Decimal, getcontext
from fractions import Fraction as F

from rounding import ext

add = lambda a, b: ext(a + b)
sub = lambda a, b: ext(a - b)
mul = lambda a, b: ext(a * b)
div = lambda a, b: ext(a / b)

def scale(left, top, w, h, x0, y0, W, H):
    xppw = div(w, W)
    xpaw = sub(left, mul(x0, xppw))
    yppw = div(-h, H)
    ypaw = sub(top, mul(add(y0, H), yppw))
    return (xppw, xpaw, yppw, ypaw)

def topixel(s, x, y):
    xppw, xpaw, yppw, ypaw = s
    px = add(mul(x, xppw), xpaw)
    py = add(mul(y, yppw), ypaw)
    tr = lambda v: math.trunc(v)
    return tr(px), tr(py)

def text21(v):
    # printf("%.21Le"): 22 significant digits, round half even on the exact value
    getcontext().prec = 200
    d = Decimal(v.numerator) / Decimal(v.denominator)
    if d == 0: return "0." + "0"*21 + "e+00"
    exp = d.adjusted()
    q = d.scaleb(-exp).quantize(Decimal(1).scaleb(-21), rounding="ROUND_HALF_EVEN")
    if q >= 10:
        exp += 1
        q = d.scaleb(-exp).quantize(Decimal(1).scaleb(-21), rounding="ROUND_HALF_EVEN")
    return "%se%s%02d" % (q, "+" if exp >= 0 else "-", abs(exp))

ranges = {0: ("297.6", "694.4"), 1: ("100.8", "235.2"), 2: ("264", "616"), 3: ("132.6", "309.4")}
# pair: column bound steps, first row steps, row bound plus s, cell sizes S L M XL
pairs = {(0,1): (3,1,False,(16,4,8,2)), (0,2): (2,1,False,(12,3,6,1)), (0,3): (2,1,True,(12,3,6,1)),
         (1,2): (1,4,False,(12,3,6,1)), (1,3): (1,3,False,(12,3,6,1)), (2,3): (2,1,False,(12,3,6,1))}
steps = (42, 168, 84, 448)  # S L M XL

for (xi, yi), (cb, fr, plus, cells) in pairs.items():
    for res in (0, 2, 1, 3):
        N = steps[res]
        c = cells[res]
        xmin, xmax = ext(F(ranges[xi][0])), ext(F(ranges[xi][1]))
        ymin, ymax = ext(F(ranges[yi][0])), ext(F(ranges[yi][1]))
        xr, yr = sub(xmax, xmin), sub(ymax, ymin)
        s = div(xr, N)
        sc = scale(757, 80, 224, 224, xmin, ymin, xr, yr)
        colbound = sub(xmax, mul(cb, s))
        rowbound = add(ymax, s) if plus else ymax
        first = add(ymin, mul(fr, s))
        x = xmin; cols = 0; lastx = None
        while x < colbound:
            cols += 1; lastx = x; x = add(x, s)
        y = first; rows = 0; lasty = None
        while y < rowbound:
            rows += 1; lasty = y; y = add(y, s)
        left, bottom = topixel(sc, xmin, first)
        right, _ = topixel(sc, lastx, first)
        _, top = topixel(sc, xmin, lasty)
        name = "SLMX"[res] if res < 3 else "XL"
        print(f"{{{xi}, {yi}, {name}, {cols}, {rows}, \"{text21(lastx)}\", \"{text21(lasty)}\", {{{left}, {top}, {right + c - 1}, {bottom + c - 1}}}}},")
