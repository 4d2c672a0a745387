"""Writing the two programs' inputs, running them, and reading their reports.

`analyzer` gets a scripted dialogue on standard input (report to disk, file
REP.OUT); the peer solver `nec2c` gets a NEC deck. Both run in a scratch
directory of their own. Only the numbers the validation compares are read.
"""
import os
import re
import shutil
import subprocess
import tempfile
from dataclasses import dataclass, field


@dataclass
class Wire:
    segments: int
    end1: tuple
    end2: tuple
    radius: float


def fmt(x):
    """A number as a dialogue answer or a deck field: short, exact enough."""
    return repr(float(x)).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


def triple(p):
    return ",".join(fmt(float(v)) for v in p)


# --------------------------------------------------------------- analyzer
# Environments as answers to the environment dialogue.
FREE = ["1"]
PERFECT = ["-1", "0"]


def finite(eps, sigma):
    return ["-1", "1", f"{fmt(eps)},{fmt(sigma)}"]


def finite_with_radials(eps, sigma, count, wire_radius, screen_radius):
    # The screen belongs to medium 1 and reaches out to its circular boundary;
    # medium 2 is the same soil beyond it.
    return ["-1", "2", "2", f"{fmt(eps)},{fmt(sigma)}", str(count), fmt(wire_radius),
            fmt(screen_radius), f"{fmt(eps)},{fmt(sigma)}", "0"]


def session(environment, wires, source_pulse, commands, loads=None):
    """The dialogue of one run: 299.8 MHz (wavelength 1 m), the wires, one
    1 V source, the loads (answer lines, or none), then the menu commands."""
    lines = ["D", "REP", "0"] + environment + [str(len(wires))]
    for w in wires:
        lines += [str(w.segments), triple(w.end1), triple(w.end2), fmt(w.radius), "N"]
    lines += ["N", "1", f"{source_pulse},1,0"]
    lines += loads if loads else ["0"]
    return "\n".join(lines + commands + ["Q"]) + "\n"


def lumped_loads(loads):
    out = [str(len(loads)), "N"]
    for pulse, r, x in loads:
        out.append(f"{pulse},{fmt(r)},{fmt(x)}")
    return out


def sparam_load(pulse, pairs):
    """One S-parameter load, pairs = [(numerator, denominator) of s^0, s^1, ...]."""
    out = ["1", "Y", f"{pulse},{len(pairs) - 1}"]
    out += [f"{fmt(n)},{fmt(d)}" for n, d in pairs]
    return out


def gain_pattern(zenith, azimuth, name):
    """Menu P in dBi, filed; zenith and azimuth are (start, step, count)."""
    return ["P", "D", triple(zenith), triple(azimuth), "Y", name]


def field_pattern(power, distance, zenith, azimuth, name):
    return ["P", "V", "Y", fmt(power), "N", fmt(distance), triple(zenith), triple(azimuth),
            "Y", name]


def near_fields(kind, points, power, name):
    """Menu N at single points: one run of the command per point."""
    out = []
    for i, p in enumerate(points):
        out += ["N", kind] + [f"{fmt(float(v))},0,1" for v in p]
        out += ["Y", fmt(power), "N", "Y", f"{name}{i}"]
    return out


@dataclass
class AnalyzerRun:
    impedance: complex
    power: float
    files: dict = field(default_factory=dict)

    def gains(self, name):
        """Rows (theta, phi, vertical, horizontal, total dB) of a pattern file."""
        rows = [line.split(",") for line in self.files[name + ".OUT"].splitlines()[1:]]
        return [tuple(float(v) for v in r) for r in rows]

    def fields(self, name):
        """Rows (theta, phi, |E_theta|, phase, |E_phi|, phase) of a V/m file."""
        rows = [line.split(",") for line in self.files[name + ".OUT"].splitlines()[2:]]
        return [tuple(float(v) for v in r) for r in rows]

    def near(self, name):
        """(x, y, z), then the three complex components of one near-field point."""
        lines = self.files[name + ".OUT"].splitlines()
        comps = []
        for line in lines[1:4]:
            re_, im_, _mag, _ph = (float(v) for v in line.split(","))
            comps.append(complex(re_, im_))
        where = tuple(float(v) for v in lines[5].split(","))
        return where, comps


_IMPEDANCE = re.compile(r"IMPEDANCE = \(\s*(\S+)\s*,\s*(\S+)\s*J\)")
_POWER = re.compile(r"POWER =\s*(\S+)\s*WATTS")


def run_analyzer(analyzer, text):
    with tempfile.TemporaryDirectory(prefix="validation-") as work:
        done = subprocess.run([analyzer], input=text, capture_output=True, text=True, cwd=work,
                              timeout=600)
        files = {}
        for name in os.listdir(work):
            if name.endswith(".OUT"):
                with open(os.path.join(work, name), newline="") as f:
                    files[name] = f.read().replace("\r\n", "\n")
    report = files.get("REP.OUT", "")
    z = _IMPEDANCE.search(report)
    p = _POWER.search(report)
    if done.returncode != 0 or not z or not p:
        raise RuntimeError(f"analyzer run failed (status {done.returncode}):\n"
                           f"{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return AnalyzerRun(complex(float(z.group(1)), float(z.group(2))), float(p.group(1)), files)


# ------------------------------------------------------------------- nec2c
def deck(title, wires, ground, source, tail, loads=()):
    """A NEC deck: GW cards numbered from tag 1, the ground (list of cards
    after GE), 299.8 MHz, 1 V on (tag, segment), loads, output cards."""
    cards = [f"CM {title}", "CE"]
    for tag, w in enumerate(wires, 1):
        cards.append(f"GW {tag} {w.segments} {' '.join(fmt(float(v)) for v in w.end1 + w.end2)} "
                     f"{fmt(w.radius)}")
    cards.append("GE 1" if ground else "GE 0")
    cards += list(ground)
    cards.append("FR 0 1 0 0 299.8 0")
    cards += list(loads)
    cards.append(f"EX 0 {source[0]} {source[1]} 0 1 0")
    cards += list(tail)
    cards.append("EN")
    return "\n".join(cards) + "\n"


def nec_pattern(zenith, azimuth, mode=0, distance=0, average=False):
    """An RP card; zenith and azimuth are (start, step, count)."""
    return (f"RP {mode} {zenith[2]} {azimuth[2]} {1 if average else 0} {fmt(float(zenith[0]))} "
            f"{fmt(float(azimuth[0]))} {fmt(float(zenith[1]))} {fmt(float(azimuth[1]))} "
            f"{fmt(float(distance))}")


@dataclass
class NecRun:
    impedance: complex
    power: float
    patterns: list          # rows of the numbers of each pattern line
    near_e: list            # rows (x, y, z, |Ex|, ph, |Ey|, ph, |Ez|, ph)
    near_h: list
    average_gain: float


def _numbers(line):
    out = []
    for token in line.split():
        try:
            out.append(float(token))
        except ValueError:
            pass
    return out


def run_nec(nec2c, text):
    with tempfile.TemporaryDirectory(prefix="validation-nec-") as work:
        with open(os.path.join(work, "in.nec"), "w") as f:
            f.write(text)
        done = subprocess.run([nec2c, "-i", "in.nec", "-o", "out.txt"], capture_output=True,
                              text=True, cwd=work, timeout=600)
        try:
            with open(os.path.join(work, "out.txt")) as f:
                lines = f.read().splitlines()
        except OSError:
            lines = []
    z = None
    power = None
    patterns, near_e, near_h = [], [], []
    average = None
    section = None
    for i, line in enumerate(lines):
        if "ANTENNA INPUT PARAMETERS" in line:
            v = _numbers(lines[i + 3])
            z = complex(v[6], v[7])
            power = v[10]
            continue
        if "RADIATION PATTERNS" in line:
            section = "pattern"
            continue
        if "NEAR ELECTRIC FIELDS" in line:
            section = "e"
            continue
        if "NEAR MAGNETIC FIELDS" in line:
            section = "h"
            continue
        if "AVERAGE POWER GAIN" in line:
            average = float(line.split(":")[1].split()[0])
            continue
        if "DATA CARD" in line:
            section = None
            continue
        v = _numbers(line)
        if section == "pattern" and len(v) == 11:
            patterns.append(v)
        elif section in ("e", "h") and len(v) == 9:
            (near_e if section == "e" else near_h).append(v)
    if done.returncode != 0 or z is None:
        raise RuntimeError(f"nec2c run failed (status {done.returncode}):\n" + "\n".join(lines[-30:])
                           + done.stderr[-2000:])
    return NecRun(z, power, patterns, near_e, near_h, average)


def find_nec2c():
    return shutil.which("nec2c")
