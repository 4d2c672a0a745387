#!/usr/bin/env python3
"""Makes the seed corpora of fuzz/corpus/ from the example and reference
sessions (grid counts lowered to the harnesses' work bound) and from result
files, NEC decks and geometry decks made by running those sessions.

Usage: fuzz/make_seeds.py BUILD_DIR   (a build with analyzer and deckconv)
"""
import os
import zlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
MAX_GRID = 4  # the analyzer harnesses' bound on points per grid axis


def put(harness, name, data):
    d = os.path.join(CORPUS, harness)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def lower_grids(lines):
    """Grid answers (three items after a pattern or near-field kind letter)
    get at most MAX_GRID points."""
    out, grid_left = [], 0
    for line in lines:
        if line.strip() in ("D", "V", "E", "H") and out and out[-1].strip() in ("P", "N", "D", "V"):
            grid_left = 3
        elif grid_left and line.count(",") == 2:
            head, _, count = line.rpartition(",")
            try:
                if abs(float(count)) > MAX_GRID:
                    line = head + "," + str(MAX_GRID)
            except ValueError:
                pass
            grid_left -= 1
        out.append(line)
    return out


def sessions():
    for d in ("examples", "tests/golden/sessions"):
        for name in sorted(os.listdir(os.path.join(ROOT, d))):
            if name.endswith(".session"):
                with open(os.path.join(ROOT, d, name)) as f:
                    yield name[:-len(".session")], lower_grids(f.read().splitlines())


def run(program, answers, cwd):
    subprocess.run([program], input="\n".join(answers) + "\n", cwd=cwd, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def main():
    build = os.path.abspath(sys.argv[1])
    analyzer = os.path.join(build, "analyzer")
    deckconv = os.path.join(build, "deckconv")
    if os.path.isdir(CORPUS):
        shutil.rmtree(CORPUS)

    result_files = {}
    for name, lines in sessions():
        put("analyzer_dialogue", name, "\n".join(lines) + "\n")
        with tempfile.TemporaryDirectory() as tmp:
            run(analyzer, lines, tmp)
            for f in sorted(os.listdir(tmp)):
                path = os.path.join(tmp, f)
                with open(path, "rb") as fh:
                    data = fh.read()
                m = re.match(rb"\s*-?\d+\s*,[^,\r\n]*,\s*([CDVEH])\s*\r?\n", data)
                if m and len(data) < 20000:
                    result_files.setdefault(m.group(1).decode(), []).append((name + "_" + f.replace(".", "_"), data))

    # Result files: a few of each kind for the loader, and with answers that
    # view them for the postproc dialogue.
    views = {
        "C": ["R", "Y", "Y", "N", "1", "4", "1", "N", "1", "N", "N", "PLOT", "N"],
        "D": ["R", "Y", "N", "T", "V", "N", "1", "N", "N", "PLOT", "N"],
        "V": ["R", "N", "P", "ET", "1", "P", "2", "N", "3", "PLOT", "N"],
        "E": ["R", "Y", "N", "X", "X", "1", "N", "2", "N", "N", "PLOT", "N"],
        "H": ["R", "N", "Z", "Z", "9", "4", "N", "2", "N", "N", "P2", "N"],
    }
    for kind, files in result_files.items():
        for fname, data in files[:3]:
            put("result_file", fname, data)
            put("postproc_dialogue", fname, data + b"=====\n" + "\n".join(views[kind]).encode() + b"\n")

    # NEC decks: GW cards in the forms the converter meets, converted into
    # geometry decks for the analyzer's deck reader.
    decks = {
        "dipole": "CM dipole\r\nCE\r\nGW,1,11,0,0,-.25,0,0,.25,.001\r\nGE 0\r\nEN\r\n",
        "three_wires": "CM three wires\r\nCE\r\nGW,1,10,0,0,0,0,0,10,.001\r\n"
                       "GW 2,5,0,0,10,5,0,10,1D-3\r\nGW,3,3,5,0,10,5,-2.5,7.3,2.5e-3\r\nEN\r\n",
        "below_ground": "GW,1,6,0,0,-1,0,0,1,.001\nGW,2,4,0,0,1,1,0,1,.001\nEN\n",
        "blanks": "CM fields separated by blanks\nGW 1 10 0 0 0 0 0 10 0.001\nEN\n",
    }
    analyzer_after_deck = {
        "dipole": ["D", "REPORT", "299.8", "1", "1", "6,1,0", "0", "C", "Y", "CUR", "Q"],
        "three_wires": ["C", "15", "1", "N", "1", "5,1,0", "0", "P", "D", "0,30,4", "0,0,1", "N", "Q"],
        "below_ground": ["D", "REP", "100", "-1", "0", "C", "1", "3,1,0", "0", "N", "E", "0,1,2",
                         "0,1,2", "1,1,1", "N", "Y", "NF", "Q"],
    }
    for name, deck in decks.items():
        put("deckconv_dialogue", name, deck + "=====\nD\n")
        for line in deck.splitlines():
            if line.startswith("GW"):
                put("gw_card", name + "_" + format(zlib.crc32(line.encode()) % 1000, "03d"), line)
        if name in analyzer_after_deck:
            with tempfile.TemporaryDirectory() as tmp:
                with open(os.path.join(tmp, "D.NEC"), "w") as f:
                    f.write(deck)
                run(deckconv, ["D"], tmp)
                with open(os.path.join(tmp, "VORELIX.INP"), "rb") as f:
                    inp = f.read()
            put("geometry_deck", name, inp + b"\n=====\n" + "\n".join(analyzer_after_deck[name]).encode() + b"\n")

    # Keyboard lines: the first byte chooses the items (two bits each: real,
    # whole number, text; then the count of items), the rest are answers.
    put("keyboard_line", "reals", b"\x00" + b"299.8\n-.5\n1E-3\n2.5D-3\n+7.\n1e38\n")
    put("keyboard_line", "three_reals", b"\x80" + b"0,0,-10.25\n1,2\n0,0,1,2\n")
    put("keyboard_line", "integer_real_text", b"\x99" + b"6,1,NAME\n 32767 , -1E-45 ,x\n")
    put("keyboard_line", "integers", b"\x05" + b"-32768\n32767.5\n12\n")


if __name__ == "__main__":
    main()
