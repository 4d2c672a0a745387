"""The antennas of the validation, each run through `analyzer` and the peer.

Every case builds its `analyzer` session and its NEC deck from one geometry,
so that the two describe the same antenna: 299.8 MHz (wavelength 1 m in both
programs), the same feed point, and an `analyzer` wire of N segments (N - 1
pulses) against a NEC wire of N - 1 segments. A case returns rows of the
table (checks.Row); the tolerance of each row and its reason stand in the row.
"""
import math

from checks import (ETA_FILL, ETA_GAIN, MISSING, Row, average_gain, db_text, gain_vs_peer,
                    impedance_vs_peer, measured, mutual_impedance, si_ci,
                    sinusoidal_dipole_fields, value_vs_closed, z_text)
from programs import (FREE, PERFECT, Wire, deck, field_pattern, finite, finite_with_radials,
                      gain_pattern, lumped_loads, near_fields, nec_pattern, session, sparam_load)

# Closed forms (thin half-wave dipole by the induced-EMF method; Balanis,
# Antenna Theory, sect. 4.6 and 8.5; Kraus, Antennas, ch. 10).
Z_HALF_WAVE = complex(73.08, 42.52)
G_HALF_WAVE = 10 * math.log10(1.641)       # 2.15 dBi
G_SHORT = 10 * math.log10(1.5)              # 1.76 dBi (Balanis sect. 4.2)
IMAGE_DB = 10 * math.log10(2)               # +3.01 dB of a monopole over its image

BROADSIDE = ((90, 0, 1), (0, 0, 1))

# Tolerances of the pulse basis against the peer's sinusoidal basis, for the
# same number of unknowns (the reasons are argued in docs/VALIDATION.md):
# resistance within a few per cent, reactance lower, the gap growing with the
# radius and shrinking with the segment count.
THIN = dict(r_percent=2, x_low=-4, x_high=0,
            why="pulse against sinusoidal basis, a = 10 um")
MEDIUM = dict(r_percent=4, x_low=-10, x_high=0,
              why="pulse against sinusoidal basis, a = 1 mm")
THICK = dict(r_percent=8, x_low=-20, x_high=0,
             why="pulse against sinusoidal basis, a = 10 mm (peer with its extended kernel)")
JOINED = dict(r_percent=5, x_low=-15, x_high=0,
              why="as a = 1 mm, and the feed wire or junctions segmented differently")
GAIN_PEER = 0.05    # dB: gain = |E|^2 / P; both sides follow from the same currents


def dipole(length, radius, n, centre=(0, 0, 0)):
    """A z-directed centre-fed dipole: the analyzer wire of n segments and the
    peer's of n - 1 segments, and their feed pulse / segment (n even)."""
    x, y, z = centre
    ends = ((x, y, z - length / 2), (x, y, z + length / 2))
    return Wire(n, *ends, radius), Wire(n - 1, *ends, radius), n // 2


def run_dipole(bench, name, length, radius, n, centre=(0, 0, 0), extended_kernel=False,
               commands=(), peer_cards=()):
    ours, peer, feed = dipole(length, radius, n, centre)
    a = bench.analyzer(name, session(FREE, [ours], feed,
                                     gain_pattern(*BROADSIDE, "BROAD") + list(commands)))
    cards = (["EK 0"] if extended_kernel else []) + [nec_pattern(*BROADSIDE)] + list(peer_cards)
    p = bench.nec(name, deck(name, [peer], [], (1, feed), cards))
    return a, p


def broadside(a):
    return a.gains("BROAD")[0][4]


def peer_gain(p, index=0):
    return None if p is None else p.patterns[index][4]


def peer_z(p):
    return None if p is None else p.impedance


# ------------------------------------------------------------------ dipoles
def dipole_convergence(bench):
    rows = []
    for radius, label, tol, counts, ek in ((1e-3, "1 mm", MEDIUM, (10, 20, 30, 40, 50), False),
                                           (1e-5, "10 um", THIN, (10, 20, 50), False),
                                           (1e-2, "10 mm", THICK, (10, 20), True)):
        kernel = "reduced kernel" if radius <= 1e-4 else "exact kernel"
        antenna = f"half-wave dipole, a = {label} ({kernel})"
        for n in counts:
            a, p = run_dipole(bench, f"dipole_{label.replace(' ', '')}_{n}", 0.5, radius, n,
                              extended_kernel=ek)
            rows.append(impedance_vs_peer(antenna, f"Z, N = {n} (peer {n - 1})", a.impedance,
                                          peer_z(p), **tol))
            if n == counts[-1]:
                rows.append(gain_vs_peer(antenna, f"broadside gain, N = {n}", broadside(a),
                                         peer_gain(p), GAIN_PEER,
                                         "same currents, far field of pulses vs segments",
                                         G_HALF_WAVE, "induced EMF, D = 1.641"))
        if radius == 1e-5:
            # The thin limit of the closed form: the induced-EMF current is the
            # sinusoid, exact only as the radius vanishes; at
            # Omega = 2 ln(2h/a) = 21.6 the true resistance still lies a few
            # per cent above 73.08 ohm (both solvers agree on that).
            rows.append(value_vs_closed(antenna, f"R, N = {n}", a.impedance.real,
                                        Z_HALF_WAVE.real, "induced EMF", 0, 0.08 * Z_HALF_WAVE.real,
                                        "ohm", "sinusoid exact only as a -> 0 (Omega = 21.6)",
                                        peer=None if p is None else p.impedance.real))
            rows.append(value_vs_closed(antenna, f"X, N = {n}", a.impedance.imag,
                                        Z_HALF_WAVE.imag, "induced EMF", -3, 3, "ohm",
                                        "sinusoid exact only as a -> 0",
                                        peer=None if p is None else p.impedance.imag))
            rows.append(value_vs_closed(antenna, f"broadside gain, N = {n}", broadside(a),
                                        G_HALF_WAVE, "D = 1.641", -0.05, 0.05, "dBi",
                                        "current close to the sinusoid at this radius"))
    return rows


def resonant_length(bench):
    """Length at which X = 0, by linear interpolation over a sweep, N = 20."""
    rows = []
    for radius, label, lengths, ek in ((1e-3, "1 mm", (0.47, 0.48), False),
                                       (1e-2, "10 mm", (0.44, 0.45, 0.46, 0.47), True)):
        xs = {"analyzer": [], "peer": []}
        for length in lengths:
            a, p = run_dipole(bench, f"resonance_{label.replace(' ', '')}_{round(length * 100)}",
                              length, radius, 20, extended_kernel=ek)
            xs["analyzer"].append(a.impedance.imag)
            xs["peer"].append(None if p is None else p.impedance.imag)
        found = {who: zero_crossing(lengths, x) for who, x in xs.items()}
        antenna = f"dipole, a = {label}, N = 20"
        limit = 1.0 if radius == 1e-3 else 4.0
        tol = (f"analyzer longer by 0 to {limit:g} %: its lower reactance (rows above) moves "
               "the zero of X to a greater length")
        a_len, p_len = found["analyzer"], found["peer"]
        if a_len is None or p_len is None:
            rows.append(Row(antenna, "resonant length", f"{a_len}", "not found", tolerance=tol,
                            ok=False))
            continue
        d = 100 * (a_len - p_len) / p_len
        bench.notes[f"resonance ratio {label}"] = p_len / a_len
        rows.append(Row(antenna, "resonant length (X = 0)", f"{a_len:.4f} m", f"{p_len:.4f} m",
                        "", f"{d:+.2f} %", tol, 0 <= d <= limit))
    return rows


def zero_crossing(lengths, xs):
    """The length where X passes 0, interpolated linearly; None when it does not."""
    if None in xs:
        return None
    for l0, x0, l1, x1 in zip(lengths, xs, lengths[1:], xs[1:]):
        if x0 <= 0 <= x1:
            return l0 + (l1 - l0) * (-x0) / (x1 - x0)
    return None


def short_dipole(bench):
    a, p = run_dipole(bench, "short_dipole", 0.05, 1e-4, 10)
    return [value_vs_closed("short dipole, 0.05 m, a = 0.1 mm, N = 10", "broadside gain",
                            broadside(a), G_SHORT, "D = 1.5", -0.02, 0.02, "dBi",
                            "a short dipole's pattern is sin^2 theta whatever its current",
                            peer=peer_gain(p))]


def far_from_origin(bench):
    """The same dipole moved up the z axis, along its own length: the
    coordinates lose the digits that the charge terms need."""
    rows = []
    for n, heights in ((20, (10, 100, 1000)), (50, (0.125, 0.5))):
        base, _ = run_dipole(bench, f"offset_{n}_0", 0.5, 1e-3, n)
        for height in heights:
            a, p = run_dipole(bench, f"offset_{n}_{height}", 0.5, 1e-3, n, centre=(0, 0, height))
            dz = a.impedance - base.impedance
            spacing = 2.0 ** (math.floor(math.log2(height + 0.25)) - 23)
            rows.append(measured(f"dipole, a = 1 mm, N = {n}, moved to z = {height} m", "Z",
                                 z_text(a.impedance), "" if p is None else z_text(p.impedance),
                                 difference=f"{dz.real:+.2f} {'+' if dz.imag >= 0 else '-'} "
                                            f"j{abs(dz.imag):.2f} ohm from z = 0",
                                 note=f"spacing of single-precision z there: {spacing:.1e} m; "
                                      f"segment {0.5 / n:g} m"))
    return rows


# ---------------------------------------------------------------- monopoles
def monopole_image(bench):
    """A quarter-wave monopole on a perfect ground and the dipole it images."""
    rows = []
    for n in (5, 10, 20, 25):
        mono = Wire(n, (0, 0, 0), (0, 0, 0.25), 1e-3)
        m = bench.analyzer(f"monopole_{n}", session(PERFECT, [mono], 1,
                                                    gain_pattern(*BROADSIDE, "BROAD")))
        d, p = run_dipole(bench, f"monopole_image_dipole_{2 * n}", 0.5, 1e-3, 2 * n)
        antenna = f"monopole 0.25 m, a = 1 mm, N = {n}, perfect ground"
        half = d.impedance / 2
        rel = abs(m.impedance - half) / abs(half)
        rows.append(Row(antenna, "Z", z_text(m.impedance),
                        "" if p is None else z_text(p.impedance / 2) + " (peer dipole / 2)",
                        z_text(half) + " (image: own dipole / 2)", f"{rel:.1e} relative",
                        "<= 0.3 %: image theory is exact; the single-precision floor of the "
                        "reactance is up to 0.2 % (same dipole moved along its axis, rows below)",
                        rel <= 3e-3))
        if p is not None:
            rows.append(impedance_vs_peer(antenna, f"Z against peer dipole of {2 * n - 1} "
                                          "segments / 2", m.impedance, p.impedance / 2,
                                          MEDIUM["r_percent"], MEDIUM["x_low"] / 2, 0,
                                          "as the dipole, halved"))
        else:
            rows.append(impedance_vs_peer(antenna, "Z against peer", m.impedance, None, 0, 0, 0,
                                          ""))
        rows.append(value_vs_closed(antenna, "horizon gain - dipole broadside gain",
                                    broadside(m) - broadside(d), IMAGE_DB, "image, 10 log 2",
                                    -0.001, 0.001, "dB", "image theory is exact"))
    return rows


ELEVATIONS = (30, 15, 5)          # zenith 60, 75, 85 degrees


def image_pulse_bound(n, elevation):
    """Largest gain error, in dB, from the ground pulse's perfect image.

    The ground pulse's half on the wire (length S/2 at z = 0, carrying the
    base current) is imaged perfectly instead of with the vertical reflection
    coefficient R_v. Against the field of the whole monopole over the soil,
    with the sinusoidal current I0 cos kz, the error field is
    (1 - R_v) I0 S / 2; the bound is 20 log10(1 + |error| / |field|)."""
    k = 2 * math.pi
    theta = math.radians(90 - elevation)
    c, s2 = math.cos(theta), math.sin(theta) ** 2
    eps = complex(13, -0.005 / (2 * math.pi * 299.8e6 * 8.85e-12))
    z = 1 / eps ** 0.5
    root = (1 - z * z * s2) ** 0.5
    rv = (c - z * root) / (c + z * root)
    steps = 2000
    field = 0j
    for i in range(steps):
        h = (i + 0.5) * 0.25 / steps
        phase = k * h * c
        field += math.cos(k * h) * (complex(math.cos(phase), math.sin(phase))
                                    + rv * complex(math.cos(phase), -math.sin(phase)))
    field *= 0.25 / steps
    error = (1 - rv) * 0.25 / n / 2
    return 20 * math.log10(1 + abs(error) / abs(field))


def monopole_ground(bench):
    """The monopole over a finite ground (13, 0.005 S/m), without and with a
    radial screen (16 radials of 1 mm, 0.25 m long). The peer's GN card with
    a radial screen solves the currents over a perfect ground, as analyzer
    does for every ground; its RP mode 4 adds the screen to the far field,
    mode 0 leaves it out, which is analyzer's finite ground without screen."""
    rows = []
    zen = (60, 15, 2)
    for n in (10, 20, 40):
        mono = Wire(n, (0, 0, 0), (0, 0, 0.25), 1e-3)
        perfect = bench.analyzer(f"monopole_perfect_{n}",
                                 session(PERFECT, [mono], 1, gain_pattern(zen, (0, 0, 1), "P")))
        for screen in (False, True):
            env = (finite_with_radials(13, 0.005, 16, 1e-3, 0.25) if screen
                   else finite(13, 0.005))
            name = f"monopole_{'screen' if screen else 'soil'}_{n}"
            a = bench.analyzer(name, session(env, [mono], 1, gain_pattern(zen, (0, 0, 1), "P")))
            p = bench.nec(name, deck(name, [mono], ["GN 0 16 0 0 13 0.005 0.25 0.001"], (1, 1),
                                     [nec_pattern(zen, (0, 0, 1), mode=4 if screen else 0)]))
            antenna = (f"monopole, N = {n}, ground 13 / 0.005 S/m"
                       + (", 16 radials 0.25 m" if screen else ", no screen"))
            if n == 20:
                rows.append(Row(antenna, "Z", z_text(a.impedance),
                                "" if p is None else z_text(p.impedance) + " (perfect ground "
                                "under its screen card)",
                                z_text(perfect.impedance) + " (its perfect-ground Z)",
                                f"{abs(a.impedance - perfect.impedance):.1e} ohm",
                                "equal: currents are solved over the perfect ground",
                                a.impedance == perfect.impedance))
            for i, elev in enumerate((30, 15)):
                if screen:
                    limit = 0.1
                    why = "the screen makes the soil under the base a near short: R_v ~ 1 there"
                else:
                    limit = round(image_pulse_bound(n, elev) + 0.05, 2)
                    why = ("the ground pulse's half on the wire keeps a perfect image instead "
                           "of R_v: bound from that moment, + 0.05 dB")
                rows.append(gain_vs_peer(antenna, f"gain at {elev} deg elevation",
                                         a.gains("P")[i][4], peer_gain(p, i), limit, why))
    return rows


# --------------------------------------------------------- horizontal dipole
def horizontal_dipole(bench):
    """A half-wave dipole along x, a quarter wavelength above the ground."""
    rows = []
    z12 = mutual_impedance(0.5)
    zen = (0, 30, 3)            # zenith 0, 30, 60 in the plane phi = 90
    for radius, label in ((1e-5, "10 um"), (1e-3, "1 mm")):
        wire = Wire(20, (-0.25, 0, 0.25), (0.25, 0, 0.25), radius)
        peer_wire = Wire(19, (-0.25, 0, 0.25), (0.25, 0, 0.25), radius)
        runs = {}
        for ground, env, cards in (("free space", FREE, None),
                                   ("perfect ground", PERFECT, ["GN 1"]),
                                   ("finite ground", finite(13, 0.005), ["GN 0 0 0 0 13 0.005"])):
            name = f"horizontal_{label.replace(' ', '')}_{ground.split()[0]}"
            a = bench.analyzer(name, session(env, [wire], 10, gain_pattern(zen, (90, 0, 1), "P")))
            p = bench.nec(name, deck(name, [peer_wire], cards or [], (1, 10),
                                     [nec_pattern(zen, (90, 0, 1))]))
            runs[ground] = (a, p)
        antenna = f"horizontal dipole, h = 0.25 m, a = {label}, N = 20"
        a0, p0 = runs["free space"]
        a1, p1 = runs["perfect ground"]
        a2, p2 = runs["finite ground"]
        dz = a1.impedance - a0.impedance
        if radius == 1e-5:
            # Z over the ground = Z11 - Z12(2h), the image's current reversed.
            rows.append(Row(antenna, "Z(perfect ground) - Z(free space)", z_text(dz),
                            "" if p1 is None else z_text(p1.impedance - p0.impedance),
                            z_text(-z12) + " (-Z12 at 0.5 wavelength, induced EMF)",
                            f"{(dz + z12).real:+.1f}, {(dz + z12).imag:+.1f} ohm",
                            "each part within 5 ohm: the sinusoid's error at this radius "
                            "(free-space R is 4.7 ohm above 73.08 in both solvers)",
                            abs((dz + z12).real) <= 5 and abs((dz + z12).imag) <= 5))
            g_closed = 10 * math.log10(4 * 1.641 * Z_HALF_WAVE.real / (Z_HALF_WAVE.real - z12.real))
            rows.append(value_vs_closed(antenna, "zenith gain, perfect ground",
                                        a1.gains("P")[0][4], g_closed,
                                        "4 D R11 / (R11 - R12)", -0.1, 0.1, "dBi",
                                        "direct and image fields add in phase at the zenith",
                                        peer=peer_gain(p1)))
            continue
        rows.append(impedance_vs_peer(antenna, "Z, perfect ground", a1.impedance, peer_z(p1),
                                      **MEDIUM))
        rows.append(gain_vs_peer(antenna, "zenith gain, perfect ground", a1.gains("P")[0][4],
                                 peer_gain(p1), GAIN_PEER, "same currents"))
        rows.append(Row(antenna, "Z, finite ground", z_text(a2.impedance),
                        "" if p2 is None else z_text(p2.impedance) + " (reflection-coefficient "
                        "images in the current solution)",
                        z_text(a1.impedance) + " (its perfect-ground Z)",
                        f"{abs(a2.impedance - a1.impedance):.1e} ohm",
                        "equal: the finite ground enters only the far field",
                        a2.impedance == a1.impedance))
        for i, zenith in ((0, 0), (2, 60)):
            # The same far-field method on both sides; the input power is not:
            # the peer's current solution sees the soil (R lower), analyzer's
            # the perfect ground, so for like currents the gains differ by
            # 10 log10(R_peer / R_analyzer).
            g_a = a2.gains("P")[i][4]
            if p2 is None:
                rows.append(Row(antenna, f"gain at zenith {zenith} deg, finite ground",
                                db_text(g_a), MISSING, ok=False))
                continue
            g_p = peer_gain(p2, i)
            expect = 10 * math.log10(p2.impedance.real / a2.impedance.real)
            rows.append(Row(antenna, f"gain at zenith {zenith} deg, finite ground", db_text(g_a),
                            db_text(g_p), f"{expect:+.2f} dB = 10 log10(R_peer / R_analyzer)",
                            f"{g_a - g_p:+.2f} dB",
                            "within 0.1 dB of the input-power ratio: analyzer's currents do "
                            "not see the soil", abs(g_a - g_p - expect) <= 0.1))
    return rows


# ------------------------------------------------------------------- arrays
def yagi_wires(segments, scale=1.0):
    """Reflector 0.50 m at x = -0.2, driven 0.47 m at 0, director 0.44 m at
    x = 0.15, all vertical, a = 1 mm; lengths times scale."""
    layout = ((-0.2, 0.5), (0.0, 0.47), (0.15, 0.44))
    return [Wire(segments, (x, 0, -l * scale / 2), (x, 0, l * scale / 2), 1e-3) for x, l in layout]


def three_element(bench):
    """The 3-element array, 16 segments (15 pulses) per element against 15
    peer segments; fed at the middle of the driven element. Then the peer
    again with every element shortened by the resonant-length ratio of the
    1 mm dipole (above): the pulse basis acts as the sinusoidal basis on
    slightly shorter elements, and the array's figures follow that."""
    a = bench.analyzer("yagi", session(FREE, yagi_wires(16), 15 + 8,
                                       gain_pattern((90, 0, 1), (0, 180, 2), "FB")
                                       + gain_pattern((0, 2, 91), (0, 5, 72), "SPHERE")))
    fb = a.gains("FB")
    fb_a = fb[0][4] - fb[1][4]
    rows = []
    ratio = bench.notes.get("resonance ratio 1 mm")
    for label, scale in (("", 1.0), (" (peer elements x resonance ratio)", ratio)):
        if scale is None:
            continue
        name = "yagi" if scale == 1.0 else "yagi_peer_shortened"
        p = bench.nec(name, deck(name, yagi_wires(15, scale), [], (2, 8),
                                 [nec_pattern((90, 0, 1), (0, 180, 2)),
                                  nec_pattern((0, 5, 37), (0, 5, 73), average=True)]))
        antenna = "3-element array, a = 1 mm, 16 segments per element" + label
        fb_p = None if p is None else p.patterns[0][4] - p.patterns[1][4]
        if scale == 1.0:
            rows.append(measured(antenna, "Z", z_text(a.impedance),
                                 "" if p is None else z_text(p.impedance),
                                 note="the parasitic currents follow each element's detuning: "
                                      "see the row with shortened peer elements"))
            rows.append(gain_vs_peer(antenna, "forward gain", fb[0][4], peer_gain(p, 0), 0.3,
                                     "a detuning of 0.8 % moves the gain of this array by "
                                     "about 0.1 dB"))
            rows.append(measured(antenna, "front-to-back ratio", f"{fb_a:.2f} dB",
                                 "" if p is None else f"{fb_p:.2f} dB",
                                 difference="" if p is None else f"{fb_a - fb_p:+.2f} dB",
                                 note="a difference of two gains, the back one small: "
                                      "sensitive to the reflector's tuning"))
            avg_peer = None if p is None else p.average_gain
            continue
        rows.append(impedance_vs_peer(antenna, "Z", a.impedance, peer_z(p), 2, -2, 2,
                                      "the detuning accounted for"))
        rows.append(gain_vs_peer(antenna, "forward gain", fb[0][4], peer_gain(p, 0), 0.05,
                                 "the detuning accounted for"))
        rows.append(Row(antenna, "front-to-back ratio", f"{fb_a:.2f} dB",
                        MISSING if p is None else f"{fb_p:.2f} dB", "",
                        "" if p is None else f"{fb_a - fb_p:+.2f} dB",
                        "|d| <= 0.5 dB: the detuning accounted for",
                        p is not None and abs(fb_a - fb_p) <= 0.5))
    rows.append(power_balance("3-element array, a = 1 mm, 16 segments per element",
                              a.gains("SPHERE"), avg_peer, "2 x 5 degree grid"))
    return rows


def power_balance(antenna, pattern, peer, grid):
    """The average power gain of a lossless antenna over the sphere is the
    ratio of radiated to input power. The fill's impedance constant makes the
    input power eta_gain / eta_fill of the radiated one."""
    return value_vs_closed(antenna, "average power gain over the sphere", average_gain(pattern),
                           ETA_GAIN / ETA_FILL,
                           f"eta_gain / eta_fill = {ETA_GAIN:.2f} / {ETA_FILL:.2f}", -0.001,
                           0.001, "", f"far field of point elements at the pulse centres "
                           f"(a few 1e-4); {grid}", peer=peer, fmt="{:.5f}")


def dipole_power(bench):
    a, p = run_dipole(bench, "dipole_sphere", 0.5, 1e-3, 20,
                      commands=gain_pattern((0, 1, 181), (0, 90, 4), "SPHERE"),
                      peer_cards=[nec_pattern((0, 5, 37), (0, 90, 5), average=True)])
    return [power_balance("half-wave dipole, a = 1 mm, N = 20", a.gains("SPHERE"),
                          None if p is None else p.average_gain, "1 degree grid")]


def inverted_l(bench):
    """0.15 m up from a perfect ground, then 0.2 m along x: a junction pulse
    straddles the corner. 6 + 8 segments give 14 pulses, the ground pulse and
    the corner's included. Like with like, the peer gets the antenna and its
    image in free space: a vertical wire of 11 segments from z = -0.15 to
    0.15 fed in its middle and the two horizontal wires (27 segments for the
    27 pulses of the imaged antenna), its impedance halved and its gains
    raised by 10 log 2. The peer's own model on its perfect ground, fed on the
    base segment, is shown too."""
    ours = [Wire(6, (0, 0, 0), (0, 0, 0.15), 1e-3), Wire(8, (0, 0, 0.15), (0.2, 0, 0.15), 1e-3)]
    imaged = [Wire(11, (0, 0, -0.15), (0, 0, 0.15), 1e-3),
              Wire(8, (0, 0, 0.15), (0.2, 0, 0.15), 1e-3),
              Wire(8, (0, 0, -0.15), (0.2, 0, -0.15), 1e-3)]
    zen, az = (45, 45, 2), (0, 180, 2)
    a = bench.analyzer("inverted_l", session(PERFECT, ours, 1, gain_pattern(zen, az, "P")))
    p = bench.nec("inverted_l", deck("inverted_l", imaged, [], (1, 6), [nec_pattern(zen, az)]))
    base = bench.nec("inverted_l_on_ground", deck("inverted_l_on_ground", ours, ["GN 1"], (1, 1),
                                                  [nec_pattern(zen, az)]))
    antenna = "inverted-L 0.15 + 0.2 m, a = 1 mm, perfect ground"
    rows = [impedance_vs_peer(antenna, "Z (peer: imaged antenna / 2)", a.impedance,
                              None if p is None else p.impedance / 2, **JOINED)]
    if base is not None:
        rows.append(measured(antenna, "Z (peer: on its ground, fed 0.0125 m up)",
                             z_text(a.impedance), z_text(base.impedance),
                             note="the feed point moves with the peer's segment centre"))
    for i, (zenith, azimuth) in enumerate(((45, 0), (90, 0), (45, 180), (90, 180))):
        rows.append(gain_vs_peer(antenna, f"gain at zenith {zenith}, azimuth {azimuth}",
                                 a.gains("P")[i][4],
                                 None if p is None else p.patterns[i][4] + IMAGE_DB, 0.15,
                                 "the basis's detuning moves current between the arms"))
    return rows


def loop(bench):
    """A closed loop of 10 straight wires (a regular decagon of perimeter
    1 m in the plane z = 0), fed at the middle of wire 1. 4 segments per wire
    give 40 pulses (every corner carries one). The peer cannot have both 40
    segments and a segment in the middle of wire 1: it gets 3 segments on
    wire 1 (fed on its middle one) and 4 on the others, 39 segments."""
    radius = 1 / (20 * math.sin(math.pi / 10))
    corners = [(round(radius * math.cos(2 * math.pi * i / 10), 6),
                round(radius * math.sin(2 * math.pi * i / 10), 6), 0) for i in range(10)]
    ours = [Wire(4, corners[i], corners[(i + 1) % 10], 1e-3) for i in range(10)]
    peer = [Wire(3 if i == 0 else 4, corners[i], corners[(i + 1) % 10], 1e-3) for i in range(10)]
    zen = (0, 90, 2)
    a = bench.analyzer("loop", session(FREE, ours, 2, gain_pattern(zen, (0, 0, 1), "P")))
    p = bench.nec("loop", deck("loop", peer, [], (1, 2), [nec_pattern(zen, (0, 0, 1))]))
    antenna = "loop of 10 wires, perimeter 1 m, a = 1 mm"
    return [impedance_vs_peer(antenna, "Z", a.impedance, peer_z(p), **JOINED),
            gain_vs_peer(antenna, "gain along the axis", a.gains("P")[0][4], peer_gain(p, 0),
                         0.1, "same currents")]


# ----------------------------------------------------------------- loads
def loads(bench):
    rows = []
    base, base_peer = run_dipole(bench, "loads_none", 0.5, 1e-3, 20)
    ours, peer, feed = dipole(0.5, 1e-3, 20)
    # Lumped loads on pulses 8 and 12 (0.05 m from the centre) and on the
    # peer's segments 8 and 12 (0.0526 m): near the centre the two programs'
    # unknowns nearly coincide. A light pair (10 - j5 ohm) is checked; a heavy
    # pair (100 - j50 ohm), which dominates the antenna's own impedance, is shown.
    for r, x, checked in ((10, -5, True), (100, -50, False)):
        antenna = (f"half-wave dipole, a = 1 mm, N = 20, loads {r} - j{-x} ohm "
                   "0.05 m off centre")
        name = f"loads_lumped_{r}"
        a = bench.analyzer(name, session(FREE, [ours], feed, gain_pattern(*BROADSIDE, "B"),
                                         lumped_loads([(8, r, x), (12, r, x)])))
        p = bench.nec(name, deck(name, [peer], [], (1, feed), [nec_pattern(*BROADSIDE)],
                                 [f"LD 4 1 8 8 {r} {x}", f"LD 4 1 12 12 {r} {x}"]))
        da = a.impedance - base.impedance
        dp = None if p is None or base_peer is None else p.impedance - base_peer.impedance
        rel = None if dp is None else abs(da - dp) / abs(dp)
        if not checked:
            rows.append(measured(antenna, "Z(loaded) - Z(unloaded)", z_text(da),
                                 "" if dp is None else z_text(dp),
                                 difference="" if rel is None else f"{100 * rel:.1f} %",
                                 note="loads that outweigh the antenna's own impedance carry the "
                                      "bases' different current shapes into the result"))
            continue
        rows.append(impedance_vs_peer(antenna, "Z", a.impedance, peer_z(p), **MEDIUM))
        rows.append(Row(antenna, "Z(loaded) - Z(unloaded)", z_text(da),
                        MISSING if dp is None else z_text(dp), "",
                        "" if rel is None else f"{100 * rel:.1f} %",
                        "<= 3 %: each load acts with the current squared at its place, "
                        "0.05 against 0.0526 m (1 % apart), and the bases' current shapes",
                        rel is not None and rel <= 0.03))
        rows.append(gain_vs_peer(antenna, "broadside gain (load losses included)",
                                 a.gains("B")[0][4], peer_gain(p), 0.05,
                                 "the loss follows the current at the loads"))
    # An S-parameter load 20 + 0.05 s (s in rad/us: 20 ohm and 0.05 uH) on the
    # feed pulse adds its impedance in series with the source.
    s = 2 * math.pi * 299.8
    zl = complex(20, 0.05 * s)
    antenna = "half-wave dipole, a = 1 mm, N = 20, S-parameter load 20 + 0.05 s at the feed"
    a = bench.analyzer("loads_sparam", session(FREE, [ours], feed, ["C", "N"],
                                               sparam_load(feed, [(20, 1), (0.05, 0)])))
    p = bench.nec("loads_sparam", deck("loads_sparam", [peer], [], (1, feed), ["XQ"],
                                       ["LD 0 1 10 10 20 5e-8 0"]))
    dz = a.impedance - base.impedance
    rows.append(Row(antenna, "Z(loaded) - Z(unloaded)", z_text(dz),
                    "" if p is None or base_peer is None
                    else z_text(p.impedance - base_peer.impedance),
                    z_text(zl) + " (the load in series with the source)",
                    f"{abs(dz - zl):.3f} ohm",
                    "<= 0.02 ohm: a series load at the source adds exactly; single precision",
                    abs(dz - zl) <= 0.02))
    return rows


# ----------------------------------------------------------- fields
NEAR_POINTS = ((0.5, 0, 0), (0.2, 0, 0.1), (0.1, 0, 0.35))


def near(bench):
    """Near E and H of the half-wave dipole (a = 1 mm, N = 20) at 1 W, against
    the peer at 1 W and against the sinusoidal filament radiating 1 W."""
    rows = []
    commands = near_fields("E", NEAR_POINTS, 1, "NE") + near_fields("H", NEAR_POINTS, 1, "NH")
    cards = [f"NE 0 1 1 1 {x} {y} {z} 0 0 0" for x, y, z in NEAR_POINTS]
    cards += [f"NH 0 1 1 1 {x} {y} {z} 0 0 0" for x, y, z in NEAR_POINTS]
    a, p = run_dipole(bench, "near_fields", 0.5, 1e-3, 20, commands=commands, peer_cards=cards)
    _, ci = si_ci(2 * math.pi)
    r_sinusoid = 30 * (0.5772156649015329 + math.log(2 * math.pi) - ci)   # 73.13 ohm
    current = math.sqrt(2 / r_sinusoid)
    antenna = "half-wave dipole, a = 1 mm, N = 20, 1 W"
    for i, (x, y, z) in enumerate(NEAR_POINTS):
        _, e = a.near(f"NE{i}")
        _, h = a.near(f"NH{i}")
        erho, ez, hphi = sinusoidal_dipole_fields(current, 0.25, x, z)
        values = {"|E|": (math.sqrt(sum(abs(c) ** 2 for c in e)), math.hypot(abs(erho), abs(ez)),
                          "V/m", None if p is None else p.near_e[i]),
                  "|H|": (math.sqrt(sum(abs(c) ** 2 for c in h)), abs(hphi), "A/m",
                          None if p is None else p.near_h[i])}
        for what, (ours, closed, unit, peer_row) in values.items():
            peer_v = None
            if peer_row is not None:
                peer_v = math.sqrt((peer_row[3] ** 2 + peer_row[5] ** 2 + peer_row[7] ** 2)
                                   / p.power)
            d_peer = None if peer_v is None else 100 * (ours - peer_v) / peer_v
            d_closed = 100 * (ours - closed) / closed
            rows.append(Row(antenna, f"{what} at ({x}, {y}, {z}) m", f"{ours:.4g} {unit}",
                            MISSING if peer_v is None else f"{peer_v:.4g} {unit}",
                            f"{closed:.4g} {unit} (sinusoidal filament, 1 W)",
                            ("" if d_peer is None else f"{d_peer:+.1f} % peer, ")
                            + f"{d_closed:+.1f} % closed",
                            "peer 2 %: currents alike within the dipole rows' few per cent; "
                            "closed form 5 %: the true current departs from the sinusoid by "
                            "terms of order 1/Omega (Omega = 12.4 at a = 1 mm), most near "
                            "the ends, and the field averages them over the wire",
                            d_peer is not None and abs(d_peer) <= 2 and abs(d_closed) <= 5))
    return rows


def field_strength(bench):
    """The V/m far field at 1000 m for 100 W against the gain: E = sqrt(eta P G / 2 pi) / R."""
    zen, az = (60, 30, 2), (0, 0, 1)
    a, p = run_dipole(bench, "field_strength", 0.5, 1e-3, 20,
                      commands=gain_pattern(zen, az, "G") + field_pattern(100, 1000, zen, az, "V"),
                      peer_cards=[nec_pattern(zen, az, distance=1000)])
    rows = []
    antenna = "half-wave dipole, a = 1 mm, N = 20, 100 W at 1000 m"
    for i, (g_row, v_row) in enumerate(zip(a.gains("G"), a.fields("V"))):
        g = 10 ** (g_row[4] / 10)
        closed = math.sqrt(ETA_GAIN * 100 * g / (2 * math.pi)) / 1000
        peer = None if p is None else p.patterns[1 + i][7] * math.sqrt(100 / p.power)
        rows.append(value_vs_closed(antenna, f"|E_theta| at zenith {g_row[0]:g}", v_row[2] * 1000,
                                    closed * 1000, "sqrt(eta P G / 2 pi) / R, G from menu P D",
                                    -0.01, 0.01, "mV/m",
                                    "same currents and constants; rounding of the printed gain",
                                    peer=None if peer is None else peer * 1000, fmt="{:.3f}"))
    return rows


CASES = (dipole_convergence, resonant_length, short_dipole, far_from_origin, monopole_image,
         monopole_ground, horizontal_dipole, three_element, dipole_power, inverted_l, loop, loads,
         near, field_strength)
