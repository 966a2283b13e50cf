#!/usr/bin/env python3
"""zerone-maker draw, end to end: every SVG parses as XML and shows the
puzzle's digits in the right cells (read back from where its glyphs stand),
the solutions beside them; PNGs have the size their resolution asks, with
or without a backdrop, 8 or 1 bits deep, alike on any number of threads;
PDF and EPS files; files are numbered as the book numbers the puzzles, or
named from a template in catalogue order; a folder holding files is left
alone unless forced; a bad output or argument, or a missing drawing
library, writes nothing.

Usage: tests/draw_test.py ZERONE_MAKER"""
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MAKER = sys.argv[1]
CELL = 8 * 72 / 25.4  # points, as the book's cells
BORDER = 0.6 * 72 / 25.4
XLINK = "{http://www.w3.org/1999/xlink}href"


def run(*args, stdin=""):
    return subprocess.run([MAKER, *args], input=stdin, capture_output=True, text=True)


def board_of_svg(path, side):
    """The digits an SVG shows, by cell: each glyph's place gives its cell,
    and each glyph must stand for one digit throughout (so a digit drawn in
    the wrong cell, or two digits alike drawn apart, shows)."""
    root = ET.parse(path).getroot()
    assert math.isclose(float(root.get("width").rstrip("pt")), side * CELL + 2 * BORDER, rel_tol=1e-6)
    cells = {}
    for use in root.iter("{http://www.w3.org/2000/svg}use"):
        x, y = float(use.get("x")), float(use.get("y"))
        row, column = int((y - BORDER - 1) // CELL), int((x - BORDER) // CELL)  # the baseline lies below the middle
        assert 0 <= row < side and 0 <= column < side and (row, column) not in cells, (x, y)
        cells[(row, column)] = use.get(XLINK)
    return cells


def check_reads_as(cells, board, side):
    glyph_of = {}
    for k, digit in enumerate(board):
        glyph = cells.get((k // side, k % side))
        assert (glyph is None) == (digit == "."), f"cell {k}: {glyph} for {digit}"
        if glyph is not None:
            assert glyph_of.setdefault(digit, glyph) == glyph, f"cell {k}: {digit} drawn as two glyphs"
    assert len(set(glyph_of.values())) == len(glyph_of), "one glyph for both digits"


def main():
    # Two batches, the harder first: the book (and so the files) takes the
    # medium ones first, numbered 1 to 3, then the hard one, 4, though
    # both batches count their indices from 0.
    made = run("make", "--side", "12", "--grade", "hard", "--count", "1", "--seed", "6", "--json").stdout
    made += run("make", "--side", "8", "--grade", "medium", "--count", "3", "--seed", "5", "--json").stdout
    catalogue = made
    lines = [json.loads(line) for line in made.splitlines()]
    lines = lines[1:] + lines[:1]
    for number, line in enumerate(lines, 1):
        line["number"] = number
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "svg")
        result = run("draw", "--out", out, "--format", "svg", "--solutions", stdin=catalogue)
        assert result.returncode == 0 and result.stdout == "" and result.stderr == "", result
        assert sorted(os.listdir(out)) == [f"{k:04d}{kind}.svg" for k in range(1, 5) for kind in ("-solution", "")]
        for line in lines:
            name = os.path.join(out, f"{line['number']:04d}")
            check_reads_as(board_of_svg(name + ".svg", line["side"]), line["puzzle"], line["side"])
            check_reads_as(board_of_svg(name + "-solution.svg", line["side"]), line["solution"], line["side"])

        png = os.path.join(scratch, "png")
        assert run("draw", "--out", png, "--format", "png", "--dpi", "150", stdin=catalogue).returncode == 0
        for line in lines:
            data = open(os.path.join(png, f"{line['number']:04d}.png"), "rb").read()
            assert data[:8] == b"\x89PNG\r\n\x1a\n"
            pixels = math.ceil((line["side"] * CELL + 2 * BORDER) * 150 / 72)
            assert struct.unpack(">II", data[16:24]) == (pixels, pixels) and data[24:26] == b"\x08\x00"  # 8-bit grey

        # PNGs without a backdrop, or one bit deep; the same files on any
        # number of threads.
        for flags, depth_and_type in ((["--transparent"], b"\x08\x04"), (["--bilevel"], b"\x01\x00"),
                                      (["--bilevel", "--transparent"], b"\x01\x00")):
            folder = os.path.join(scratch, "png" + "".join(flags))
            assert run("draw", "--out", folder, "--format", "png", "--dpi", "100", *flags, stdin=catalogue).returncode == 0
            data = open(os.path.join(folder, "0001.png"), "rb").read()
            assert data[24:26] == depth_and_type, (flags, data[24:26])
            assert (b"tRNS" in data) == (flags == ["--bilevel", "--transparent"]), flags
        drawn = {}
        for threads in ("1", "3"):
            folder = os.path.join(scratch, "threads" + threads)
            result = run("draw", "--out", folder, "--format", "png", "--solutions", "--threads", threads, stdin=catalogue)
            assert result.returncode == 0, result
            drawn[threads] = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
        assert len(drawn["1"]) == 8 and drawn["1"] == drawn["3"]

        # PDF and EPS, at the cell size asked.
        for kind, magic in (("pdf", b"%PDF-"), ("eps", b"%!PS-Adobe-3.0 EPSF-3.0")):
            folder = os.path.join(scratch, kind)
            assert run("draw", "--out", folder, "--format", kind, "--cell", "5", stdin=catalogue).returncode == 0
            data = open(os.path.join(folder, "0001." + kind), "rb").read()
            assert data.startswith(magic), data[:20]
        size = subprocess.run(["pdfinfo", os.path.join(scratch, "pdf", "0001.pdf")], capture_output=True, text=True).stdout
        points = 8 * 5 * 72 / 25.4 + 2 * BORDER  # the first puzzle is 8x8
        width, height = (float(v) for v in size.split("Page size:")[1].split("pts")[0].split(" x "))
        assert math.isclose(width, points, abs_tol=0.01) and math.isclose(height, points, abs_tol=0.01), size

        # Names from a template of the line's fields, in catalogue order:
        # a week of puzzles named by their dates, Monday first.
        week = [json.loads(line) for line in catalogue.splitlines()]
        for line, day in zip(week, ("2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07")):
            line["date"] = day
        dated = "".join(json.dumps(line) + "\n" for line in week)
        folder = os.path.join(scratch, "week")
        result = run("draw", "--out", folder, "--format", "svg", "--order", "catalogue", "--name", "{date}-{number}-{side}-{grade}",
                     stdin=dated)
        assert result.returncode == 0, result
        assert sorted(os.listdir(folder)) == ["2027-01-04-0001-12-hard.svg", "2027-01-05-0002-8-medium.svg",
                                              "2027-01-06-0003-8-medium.svg", "2027-01-07-0004-8-medium.svg"], os.listdir(folder)
        # A folder that holds files is written into only when asked, and
        # what the run does not name stays.
        result = run("draw", "--out", folder, "--format", "svg", stdin=dated)
        assert result.returncode == 1 and "holds files already" in result.stderr and len(os.listdir(folder)) == 4, result
        assert run("draw", "--out", folder, "--format", "svg", "--force", stdin=dated).returncode == 0
        assert len(os.listdir(folder)) == 8
        # A file that cannot be written stops every drawing process, and
        # says which.
        folder = os.path.join(scratch, "blocked")
        os.makedirs(os.path.join(folder, "0003.svg"))
        result = run("draw", "--out", folder, "--format", "svg", "--force", "--threads", "4", stdin=catalogue)
        assert result.returncode == 1 and "0003.svg" in result.stderr and result.stderr.count("\n") == 1, result
        assert os.path.isdir(os.path.join(folder, "0003.svg"))
        assert not [name for name in os.listdir(folder) if name.endswith(".part")]
        # Names that are not names, fields a line lacks, two files of one name.
        for name, fault in (("{date}", "no field \"date\" for --name"), ("same", "standard input:3: --name gives same.svg again, as for standard input:2"),
                            ("{grade}", "--name gives medium.svg again")):
            result = run("draw", "--out", os.path.join(scratch, "none"), "--format", "svg", "--name", name, stdin=catalogue)
            assert result.returncode == 1 and fault in result.stderr, (name, result)
        for args in (["--name", "a/{number}"], ["--name", "{number"], ["--name", "{}"], ["--order", "date"], ["--cell", "1"],
                     ["--cell", "0x8"], ["--transparent"], ["--threads", "0"]):
            result = run("draw", "--out", os.path.join(scratch, "none"), "--format", "svg", *args, stdin=catalogue)
            assert result.returncode == 2, (args, result)
        assert not os.path.exists(os.path.join(scratch, "none"))

        # Past 9999, every name takes the largest number's width, so that the
        # names sort as the puzzles do: one puzzle 10,001 times.
        many = os.path.join(scratch, "many")
        copies = (json.dumps({"puzzle": "1001011010100101"}) + "\n") * 10001
        result = run("draw", "--out", many, "--format", "svg", "--allow-duplicates", stdin=copies)
        assert result.returncode == 0, result
        names = sorted(os.listdir(many))
        assert len(names) == 10001 and names[0] == "00001.svg" and names[9998] == "09999.svg" and names[-1] == "10001.svg"

        # A file where the folder should be is left alone; bad arguments write nothing.
        taken = os.path.join(scratch, "taken")
        open(taken, "w").write("mine")
        result = run("draw", "--out", taken, "--format", "svg", stdin=catalogue)
        assert result.returncode == 1 and "taken: not a folder" in result.stderr and open(taken).read() == "mine"
        for args in (["--format", "gif"], ["--format", "svg", "--dpi", "300"], ["--format", "png", "--dpi", "5"]):
            result = run("draw", "--out", os.path.join(scratch, "none"), *args, stdin=catalogue)
            assert result.returncode == 2 and not os.path.exists(os.path.join(scratch, "none")), (args, result)
        result = run("draw", "--out", os.path.join(scratch, "bad"), "--format", "svg", stdin='{"puzzle":"1.0"}\n')
        assert result.returncode == 1 and "standard input:1: not a puzzle" in result.stderr

        # A program without its drawing library says so, and writes nothing;
        # the other commands never load it.
        alone = os.path.join(scratch, "bin", "zerone-maker")
        os.makedirs(os.path.dirname(alone))
        shutil.copy(MAKER, alone)
        result = subprocess.run([alone, "draw", "--out", os.path.join(scratch, "none"), "--format", "svg"],
                                input=catalogue, capture_output=True, text=True)
        assert result.returncode == 1 and "cannot load the drawing library" in result.stderr, result
        assert not os.path.exists(os.path.join(scratch, "none"))
        graded = subprocess.run([alone, "grade", "0101101001101001"], capture_output=True, text=True)
        assert graded.returncode == 0 and graded.stdout == "0101101001101001: beginner (level 1 of 6)\n", graded
    print("draw: ok")


if __name__ == "__main__":
    main()
