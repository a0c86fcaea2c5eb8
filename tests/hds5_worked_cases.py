#!/usr/bin/env python3
# The worked cases of tests/hds5_performance_test.cpp, worked out step by step from the method's
# equations apart from the program: the section by acos, each root by bisection to 1e-14 (a
# flow to 1e-15 of the whole flow). Run once; its lines were pasted into the test as they are.
# Usage: python3 tests/hds5_worked_cases.py
import math
g = 32.2
TYPES = {  # shape, form, K, M, c, Y, Ks, ke
    'concrete-square-headwall': ('circle', 1, 0.0098, 2.0, 0.0398, 0.67, -0.5, 0.5),
    'cmp-mitered': ('circle', 1, 0.0210, 1.33, 0.0463, 0.75, 0.7, 0.7),
    'cmp-projecting': ('circle', 1, 0.0340, 1.5, 0.0553, 0.54, -0.5, 0.9),
    'bevel-45': ('circle', 1, 0.0018, 2.5, 0.0300, 0.74, -0.5, 0.2),
    'box-wingwall-30-75': ('box', 1, 0.026, 1.0, 0.0347, 0.81, -0.5, 0.4),
    'box-headwall-chamfer': ('box', 2, 0.515, 0.667, 0.0375, 0.79, -0.5, 0.5),
}

def bisect(f, a, b, rel=1e-14, absolute=0.0):
    fa = f(a)
    if fa >= 0: return a
    if f(b) <= 0: return b
    while True:
        m = 0.5 * (a + b)
        if m == a or m == b: return m
        fm = f(m)
        if fm == 0: return m
        if fm < 0: a = m
        else: b = m
        if b - a <= max(absolute, rel * max(abs(a), abs(b))): return 0.5 * (a + b)

def segment(y, D):  # area, top width, wetted perimeter of a circle's segment
    th = 2 * math.acos(1 - 2 * y / D)
    return D * D * (th - math.sin(th)) / 8, D * math.sin(th / 2), D * th / 2

class Culvert:
    def __init__(s, t, L, n, inv_in, inv_out, tw, D=None, B=None, barrels=1, ke=None,
                 road=None, road_len=None, cd=3.0):
        s.shape, s.form, s.K, s.M, s.c, s.Y, s.Ks, kd = TYPES[t]
        s.L, s.n, s.inv_in, s.inv_out, s.tw, s.D, s.B = L, n, inv_in, inv_out, tw, D, B
        s.barrels, s.ke = barrels, kd if ke is None else ke
        s.road, s.road_len, s.cd = road, road_len, cd
        if s.shape == 'circle':
            s.A, s.P = math.pi * D * D / 4, math.pi * D
        else:
            s.A, s.P = B * D, 2 * (B + D)
        s.R = s.A / s.P
        s.S = (inv_in - inv_out) / L

    def open(s, y):
        if s.shape == 'circle':
            a, t, p = segment(y, s.D); return a, p
        return s.B * y, s.B + 2 * y

    def dc(s, q):
        D = s.D
        if s.shape == 'box':
            return min((q * q / (g * s.B * s.B)) ** (1 / 3), D)
        if q == 0: return 0.0
        def f(y):
            if y <= 0: return -1.0
            if y >= D: return 1.0
            a, t, p = segment(y, D)
            return a ** 3 / t - q * q / g
        return bisect(f, 0.0, D)

    def hc(s, dc):
        if s.shape == 'box': return 1.5 * dc
        if dc == 0: return 0.0
        a, t, p = segment(dc, s.D)
        return dc + a / (2 * t)

    def unsub(s, q):
        X = q / (s.A * s.D ** 0.5)
        if s.form == 2: return s.D * s.K * X ** s.M
        return s.D * (s.hc(s.dc(q)) / s.D + s.K * X ** s.M + s.Ks * s.S)

    def sub(s, X): return s.D * (s.c * X * X + s.Y + s.Ks * s.S)

    def hwi(s, q):  # depth above the inlet invert, band
        X = q / (s.A * s.D ** 0.5)
        if X <= 3.5: return s.unsub(q), 'unsubmerged'
        if X >= 4.0: return s.sub(X), 'submerged'
        u = s.unsub(3.5 * s.A * s.D ** 0.5); v = s.sub(4.0)
        return u + (X - 3.5) / 0.5 * (v - u), 'transition'

    def hwo(s, q):  # elevation
        V = q / s.A
        H = (1 + s.ke + 29 * s.n ** 2 * s.L / s.R ** 1.33) * V * V / (2 * g)
        ho = max(s.tw - s.inv_out, (s.dc(q) + s.D) / 2)
        return s.inv_out + ho + H

    def control_depth(s, q):
        return max(s.hwi(q)[0], s.hwo(q) - s.inv_in)

    def normal(s, q, dc):
        if s.S <= 0: return dc
        full = 1.486 / s.n * s.A * s.R ** (2 / 3) * s.S ** 0.5
        if q >= full: return s.D
        def f(y):
            a, p = s.open(y)
            return 1.486 / s.n * a * (a / p) ** (2 / 3) * s.S ** 0.5 - q if y > 0 else -q
        return bisect(f, 0.0, 0.9 * s.D if s.shape == 'circle' else s.D)

    def barrel(s, q):
        dc = s.dc(q)
        hwi, band = s.hwi(q)
        hwi_e = s.inv_in + hwi; hwo_e = s.hwo(q)
        ic = hwi_e >= hwo_e
        yo = s.normal(q, dc) if ic else min(s.D, max(dc, s.tw - s.inv_out))
        a = s.A if yo >= s.D else s.open(yo)[0]
        return dict(dc=dc, hwi=hwi_e, hwo=hwo_e, band=band, ic=ic, hw=max(hwi_e, hwo_e),
                    yo=yo, v=q / a)

    def row(s, Q):
        b = s.barrels
        st = s.barrel(Q / b)
        road_flow = 0.0; depth = st['hw'] - s.inv_in
        if s.road is not None and s.road_len is not None and st['hw'] > s.road:
            yr = s.road - s.inv_in; qmax = Q / b
            def qb(y): return bisect(lambda q: s.control_depth(q) - y, 0.0, qmax, 0, 1e-15 * Q / b)
            def f(y): return b * qb(y) + s.cd * s.road_len * max(y - yr, 0) ** 1.5 - Q
            depth = bisect(f, yr, depth)
            road_flow = s.cd * s.road_len * (depth - yr) ** 1.5
            st = s.barrel((Q - road_flow) / b)
        hw = s.inv_in + depth
        notes = [st['band']]
        if not st['ic'] and depth < 0.75 * s.D: notes.append('outlet-approximate')
        if s.road is not None and hw > s.road: notes.append('overtops')
        return dict(flow=Q, barrel_flow=Q - road_flow, road_flow=road_flow,
                    hwi=st['hwi'], hwo=st['hwo'], ic=st['ic'], hw=hw, dc=st['dc'],
                    yo=st['yo'], v=st['v'], notes=';'.join(notes),
                    freeboard=None if s.road is None else s.road - hw)

CASES = [
 # name, culvert kwargs, flow
 ('pipe, form 1, unsubmerged', dict(t='bevel-45', D=2.5, L=60, n=0.012, inv_in=50.0, inv_out=49.4, tw=49.0), 12.0),
 ('pipe, form 1, transition', dict(t='concrete-square-headwall', D=3.0, L=110, n=0.013, inv_in=341.25, inv_out=340.70, tw=342.50), 46.0),
 ('pipe, form 1, submerged, mitered', dict(t='cmp-mitered', D=2.0, L=75, n=0.024, inv_in=20.0, inv_out=18.5, tw=18.0), 40.0),
 ('box, form 1, unsubmerged', dict(t='box-wingwall-30-75', B=6.0, D=4.0, L=90, n=0.012, inv_in=10.0, inv_out=9.1, tw=9.5), 60.0),
 ('box, form 1, submerged', dict(t='box-wingwall-30-75', B=6.0, D=4.0, L=90, n=0.012, inv_in=10.0, inv_out=9.1, tw=9.5), 400.0),
 ('box, form 2, unsubmerged', dict(t='box-headwall-chamfer', B=8.0, D=5.0, L=120, n=0.013, inv_in=200.0, inv_out=198.8, tw=199.5), 150.0),
 ('box, form 2, transition', dict(t='box-headwall-chamfer', B=8.0, D=5.0, L=120, n=0.013, inv_in=200.0, inv_out=198.8, tw=199.5), 330.0),
 ('box, form 2, submerged', dict(t='box-headwall-chamfer', B=8.0, D=5.0, L=120, n=0.013, inv_in=200.0, inv_out=198.8, tw=199.5), 500.0),
 ('three boxes', dict(t='box-headwall-chamfer', B=6.0, D=4.0, L=100, n=0.012, inv_in=30.0, inv_out=29.0, tw=31.0, barrels=3), 450.0),
 ('negative slope, inlet control', dict(t='cmp-projecting', D=4.0, L=40, n=0.012, inv_in=100.0, inv_out=100.2, tw=99.0, ke=0.2), 120.0),
 ('negative slope, outlet control', dict(t='concrete-square-headwall', D=4.0, L=200, n=0.013, inv_in=100.0, inv_out=101.0, tw=100.0), 60.0),
 ('tailwater above the crown', dict(t='concrete-square-headwall', D=3.0, L=150, n=0.013, inv_in=80.0, inv_out=79.4, tw=83.5), 30.0),
 ('level pipe, low flow: outlet approximate', dict(t='concrete-square-headwall', D=3.0, L=100, n=0.012, inv_in=100.0, inv_out=100.0, tw=100.0), 5.0),
 ('road below the headwater, no length', dict(t='cmp-projecting', D=1.5, L=80, n=0.024, inv_in=104.0, inv_out=100.0, tw=101.5, ke=0.5, road=107.0), 12.4),
 ('road above the headwater', dict(t='cmp-projecting', D=1.5, L=80, n=0.024, inv_in=104.0, inv_out=100.0, tw=101.5, ke=0.5, road=108.0, road_len=40.0), 12.4),
 ('two pipes overtop', dict(t='cmp-projecting', D=2.0, L=80, n=0.024, inv_in=104.0, inv_out=102.0, tw=102.5, barrels=2, road=107.0, road_len=60.0, cd=2.8), 120.0),
 ('box overtops, outlet control', dict(t='box-wingwall-30-75', B=5.0, D=3.0, L=200, n=0.015, inv_in=50.0, inv_out=49.8, tw=53.5, road=55.0, road_len=100.0), 300.0),
]


def num(x):
    return repr(float(x))


def opt(x):
    return 'std::nullopt' if x is None else num(x)


def culvert_text(kw, c):
    if c.shape == 'circle':
        size = f".diameterIn = {num(kw['D'] * 12)}"
    else:
        size = f".spanFt = {num(kw['B'])}, .riseFt = {num(kw['D'])}"
    text = (f'.inlet = findInletType("{kw["t"]}"), {size}, .lengthFt = {num(kw["L"])}, '
            f'.manningN = {num(kw["n"])}, .invOutFt = {num(kw["inv_out"])}, '
            f'.invInFt = {num(kw["inv_in"])}, .tailwaterFt = {num(kw["tw"])}, '
            f'.barrels = {kw.get("barrels", 1)}, .entranceLoss = {num(c.ke)}, '
            f'.roadElevFt = {opt(kw.get("road"))}, .roadLengthFt = {opt(kw.get("road_len"))}')
    if 'cd' in kw:
        text += f', .weirCoeff = {num(kw["cd"])}'
    return '{' + text + '}'


def row_text(r):
    values = [num(r[k]) for k in ('barrel_flow', 'road_flow', 'hwi', 'hwo')]
    values.append('IC' if r['ic'] else 'OC')
    values += [num(r[k]) for k in ('hw', 'dc', 'yo', 'v')]
    values.append(opt(r['freeboard']))
    values.append(f'"{r["notes"]}"')
    return '{' + ', '.join(values) + '}'


if __name__ == '__main__':
    for name, kw, Q in CASES:
        c = Culvert(**kw)
        print(f'    {{"{name}", {culvert_text(kw, c)}, {num(Q)}, {row_text(c.row(Q))}}},')
