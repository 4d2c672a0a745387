"""Rows of the validation table and the comparisons that fill them.

A row shows one quantity of one antenna: the `analyzer` value, the peer's
value (nec2c), the closed form where one exists, the difference, the
tolerance with its reason, and whether the difference is within it. A row
whose check is None only shows a measurement that the text relies on.
"""
import math
from dataclasses import dataclass

# The free-space impedance behind the gain formula (2 pi / 0.0166779999) and
# the one implied by the impedance constant of the frequency setting
# (impedance_scale = 4.77783352 lambda = eta lambda / (8 pi^2)).
ETA_GAIN = 2 * math.pi / 0.0166779999
ETA_FILL = 4.77783352 * 8 * math.pi ** 2


@dataclass
class Row:
    antenna: str
    quantity: str
    ours: str
    peer: str = ""
    closed: str = ""
    difference: str = ""
    tolerance: str = ""
    ok: object = None       # True, False, or None for a measurement without a check


def z_text(z):
    return f"{z.real:.2f} {'+' if z.imag >= 0 else '-'} j{abs(z.imag):.2f}"


def db_text(g):
    return f"{g:.2f} dBi" if g > -900 else "-999 dBi"


MISSING = "nec2c missing"


def impedance_vs_peer(antenna, quantity, ours, peer, r_percent, x_low, x_high, why):
    """R within r_percent % of the peer's; X - X_peer within [x_low, x_high] ohm."""
    tol = f"|dR| <= {r_percent} %, {x_low} <= dX <= {x_high} ohm: {why}"
    if peer is None:
        return Row(antenna, quantity, z_text(ours), MISSING, tolerance=tol, ok=False)
    dr = 100 * (ours.real - peer.real) / peer.real
    dx = ours.imag - peer.imag
    ok = abs(dr) <= r_percent and x_low <= dx <= x_high
    return Row(antenna, quantity, z_text(ours), z_text(peer),
               difference=f"dR {dr:+.1f} %, dX {dx:+.1f} ohm", tolerance=tol, ok=ok)


def gain_vs_peer(antenna, quantity, ours, peer, limit_db, why, closed=None, source=""):
    tol = f"|dG| <= {limit_db} dB: {why}"
    closed_text = f"{closed:.2f} dBi ({source})" if closed is not None else ""
    if peer is None:
        return Row(antenna, quantity, db_text(ours), MISSING, closed_text, tolerance=tol, ok=False)
    d = ours - peer
    return Row(antenna, quantity, db_text(ours), db_text(peer), closed_text,
               f"{d:+.2f} dB", tol, abs(d) <= limit_db)


def value_vs_closed(antenna, quantity, ours, closed, source, low, high, unit, why, peer=None,
                    fmt="{:.2f}"):
    """ours - closed within [low, high] (in unit)."""
    d = ours - closed
    peer_text = "" if peer is None else (fmt.format(peer) + " " + unit)
    return Row(antenna, quantity, fmt.format(ours) + " " + unit, peer_text,
               fmt.format(closed) + f" {unit} ({source})", f"{d:+.4g} {unit}",
               f"{low} <= d <= {high} {unit}: {why}", low <= d <= high)


def measured(antenna, quantity, ours, peer="", closed="", difference="", note=""):
    return Row(antenna, quantity, ours, peer, closed, difference, note, None)


def average_gain(rows):
    """Average of the power gain over the sphere from (theta, phi, ..., total dB)
    rows on a regular grid that covers theta 0..180 and phi over a full turn:
    the trapezoidal rule in theta (weight sin theta), the mean over phi."""
    thetas = sorted({r[0] for r in rows})
    phis = sorted({r[1] for r in rows})
    g = {(r[0], r[1]): (10 ** (r[4] / 10) if r[4] > -900 else 0.0) for r in rows}
    step = math.radians(thetas[1] - thetas[0])
    total = 0.0
    for i, t in enumerate(thetas):
        w = 0.5 if i in (0, len(thetas) - 1) else 1.0
        ring = sum(g[(t, p)] for p in phis) / len(phis)
        total += w * ring * math.sin(math.radians(t)) * step
    return total / 2          # the integral of sin theta over 0..pi is 2


def si_ci(x, n=4000):
    """Sine and cosine integrals Si(x), Ci(x) by Simpson's rule."""
    h = x / n
    s_si = s_ci = 0.0
    for i in range(n + 1):
        t = i * h
        w = 1 if i in (0, n) else (4 if i % 2 else 2)
        s_si += w * (1.0 if t == 0 else math.sin(t) / t)
        s_ci += w * (0.0 if t == 0 else (math.cos(t) - 1) / t)
    return s_si * h / 3, 0.5772156649015329 + math.log(x) + s_ci * h / 3


def mutual_impedance(d):
    """Induced-EMF mutual impedance of two parallel side-by-side half-wave
    dipoles d wavelengths apart (Kraus, Antennas, ch. 10; Balanis, Antenna
    Theory, sect. 8.6), with eta / 4 pi = 30 ohm."""
    k, length = 2 * math.pi, 0.5
    u0 = k * d
    u1 = k * (math.hypot(d, length) + length)
    u2 = k * (math.hypot(d, length) - length)
    s0, c0 = si_ci(u0)
    s1, c1 = si_ci(u1)
    s2, c2 = si_ci(u2)
    return complex(30 * (2 * c0 - c1 - c2), -30 * (2 * s0 - s1 - s2))


def sinusoidal_dipole_fields(current, half_length, rho, z):
    """E (rho and z parts) and H_phi of a centre-fed filament carrying the
    sinusoidal current I0 sin k(h - |z'|), I0 = current, at (rho, z); the
    closed form of the induced-EMF method (Balanis, Antenna Theory, sect. 8.5).
    Wavelength 1 m, eta / 4 pi = 30 ohm."""
    k = 2 * math.pi
    h = half_length
    r1 = math.hypot(rho, z - h)
    r2 = math.hypot(rho, z + h)
    r0 = math.hypot(rho, z)
    e1 = complex(math.cos(k * r1), -math.sin(k * r1))
    e2 = complex(math.cos(k * r2), -math.sin(k * r2))
    e0 = complex(math.cos(k * r0), -math.sin(k * r0))
    c = math.cos(k * h)
    ez = -30j * current * (e1 / r1 + e2 / r2 - 2 * c * e0 / r0)
    erho = 30j * current / rho * ((z - h) * e1 / r1 + (z + h) * e2 / r2 - 2 * z * c * e0 / r0)
    hphi = 1j * current / (4 * math.pi * rho) * (e1 + e2 - 2 * c * e0)
    return erho, ez, hphi
