#!/usr/bin/env python3
"""Every example command of the README, of docs/ and of both manual pages,
run as a user would type it: in a scratch folder, under bash, the built programs
first on the PATH, and checked against what the text says it does. A
placeholder (<board>, PUZZLE) is filled in with a board that fits. An
example that no row below runs, or a row whose example is gone, fails.

Usage: tests/doc_examples.py SOURCE_DIR BIN_DIR"""
import glob
import os
import re
import subprocess
import sys
import tempfile

PUZZLE = "0.......1...0...0..1.0.......101.0.1"  # side 6, easy
BOARD = "01......1...0...0..1.0.......101.0.1"  # the same with a digit of its solution set


def contains(*texts):
    return lambda out: all(t in out for t in texts)


def lines(count, pattern=".*"):
    return lambda out: len(out.splitlines()) == count and all(re.fullmatch(pattern, l) for l in out.splitlines())


def pdf(name):  # in the scratch folder, the working one
    return lambda out: open(name, "rb").read(5) == b"%PDF-"


# Commands that are not zerone's own (installing, building against the
# library) are run by the scripts and tests that check those.
NOT_RUN_HERE = re.compile(r"^(bash scripts/|apt |cmake |g\+\+ |#)")

# command as the text shows it: (status, check of standard output, placeholders filled, environment)
EXAMPLES = {
    # README and docs/
    "zerone --board 1.0...........10": (0, contains("\n\n1 0 0 1 \n")),
    "zerone --board 1.0...........10 --simple": (2, lambda out: out.count("1 . 0 . \n") == 2),  # deduced nothing
    "zerone --board 1.0...........10 --all": (3, lambda out: out.count("\n\n") == 11),  # the board, then 10
    "zerone --new 10 --workers 2 --out": (0, lambda out: re.search(r"\n[01.]{100}\n$", out)),
    "zerone --board <complete grid> --reduce": (0, contains("."), {"<complete grid>": "0101101001101001"}),
    "zerone --board <board> --to-pdf grid.pdf": (0, pdf("grid.pdf"), {"<board>": PUZZLE}),
    "zerone --help": (125, None),
    "zerone-maker grade --steps " + PUZZLE: (0, contains("easy (level 2 of 6)", "1. ")),
    "zerone-maker grade --json < boards.txt": (0, lines(2, r'\{"board":.*\}')),
    "zerone-maker grade --scale": (0, lines(6)),
    "zerone-maker hint --puzzle PUZZLE --board BOARD": (0, lines(1), {"PUZZLE": PUZZLE, "BOARD": BOARD}),
    "zerone-maker make --side 10 --grade hard --count 5 --seed 1 --json": (0, lines(5, r'\{"index":.*"grade":"hard".*\}')),
    "zerone-maker count --side 8": (0, lambda out: out == "4111116\n"),
    "zerone-maker make --side 8 --grade medium --count 20 --json | zerone-maker site --out puzzles": (
        0, lambda out: out == "" and open("puzzles/catalogue.js").read().count('"puzzle":') == 20),
    "zerone-maker make --side 14 --grade hard --count 10000 --seed 2026 --json > hard14.jsonl": (0, None),
    "zerone-maker book hard14.jsonl --out hard14.pdf --sort grade --paper letter": (0, pdf("hard14.pdf")),
    "zerone-maker book hard14.jsonl --out hard14.pdf --paper letter": (0, pdf("hard14.pdf")),
    # The publisher's walk-through, in order.
    "zerone-maker make --side 8 --grade easy --count 24 --seed 1 --json > puzzles.jsonl": (0, None),
    "zerone-maker make --side 10 --grade hard --count 24 --seed 2 --json >> puzzles.jsonl": (
        0, lambda out: open("puzzles.jsonl").read().count("\n") == 48),
    'zerone-maker book puzzles.jsonl --out book.pdf --title "Binary Puzzles" --author "Ann Setter" --paper a5': (
        0, pdf("book.pdf")),
    "zerone-maker draw puzzles.jsonl --out files --format svg --solutions": (
        0, lambda out: sorted(os.listdir("files"))[:2] == ["0001-solution.svg", "0001.svg"] and len(os.listdir("files")) == 96),
    "zerone-maker make --side 10 --grade hard --count 24 --seed 2 --format unruly": (0, lines(24, r"10x10u:[A-Za-z]+")),
    "parallel -j4 zerone-maker make --side 14 --grade hard --count 10000 --seed 2026 --json --shard {}/4 "
    "::: 0 1 2 3 | sort -t: -k2 -n > hard14.jsonl": (0, None),
    'zerone-maker make --side 20 --grade expert --count 100000 --seed 2026 --json --threads "$SLURM_CPUS_PER_TASK" '
    '--shard "$SLURM_ARRAY_TASK_ID/64" > "shard-$SLURM_ARRAY_TASK_ID.jsonl"':
        (0, None, {}, {"SLURM_ARRAY_TASK_ID": "5", "SLURM_CPUS_PER_TASK": "8"}),
    "zerone-maker count 1001............ --json": (0, contains('"count":"12"')),
    # README: Tango
    "zerone-maker make --rules tango --side 6 --grade medium --count 30 --seed 7 --json > tango.jsonl": (
        0, lambda out: open("tango.jsonl").read().count('"rules":"tango"') == 30),
    'zerone-maker book tango.jsonl --out tango.pdf --title "Tango" --paper a5': (0, pdf("tango.pdf")),
    "zerone-maker site tango.jsonl --out tango-site": (
        0, lambda out: open("tango-site/catalogue.js").read().count('"rules":"tango"') == 30),
    # docs/rule-sets.md
    "zerone-maker make --rules tango --side 6 --grade easy --seed 1": (
        0, contains("6x6 tango, 3 givens, 8 signs", ". . .x. . .\n    = x\n")),
    "zerone-maker make --rules repeat --width 10 --height 8 --grade medium --count 3 --json": (
        0, lines(3, r'\{"index":\d,"width":10,"height":8,"rules":"repeat","distinct":false,"grade":"medium".*\}')),
    'zerone-maker grade --steps "tango:6x6:0........1.....1.......1........0.1.:0,1x0,2/1,0=2,0/1,2x1,3/1,2=2,2/2,1x2,2/5,0=5,1"': (
        0, contains("easy (level 2 of 6)", "sign ", " and = joins it to ")),
    "parallel -j4 zerone-maker count --side 10 --threads 1 --shard {}/64 ::: $(seq 0 63) "
    "| awk '{ s += $1 } END { printf \"%.0f\\n\", s }'": (0, lambda out: out == "48183195384\n"),
    'zerone-maker count --side 10 --threads "$SLURM_CPUS_PER_TASK" --quiet --shard "$SLURM_ARRAY_TASK_ID/64" '
    '> "count-$SLURM_ARRAY_TASK_ID.txt"': (0, None, {}, {"SLURM_ARRAY_TASK_ID": "5", "SLURM_CPUS_PER_TASK": "4"}),
    "zerone --new 40 --x-build-timeout 10s --out": (0, lambda out: re.search(r"\n[01.]{1600}\n$", out)),
    # zerone(1)
    "zerone --board 1.0...........10 --all --out": (3, lambda out: len(re.findall(r"^[01]{16}$", out, re.M)) == 10),
    "zerone --new 12 --workers 2 --to-pdf puzzle.pdf --out": (0, pdf("puzzle.pdf")),
    "zerone --board 0101101001101001 --reduce --out": (0, lambda out: re.search(r"\n[01.]{16}\n$", out)),
}


def readme_commands(text):
    """The commands of a Markdown page's sh blocks, continuation lines joined, comments cut."""
    commands = []
    for block in re.findall(r"```sh\n(.*?)```", text, re.S):
        joined = re.sub(r"\s*\\\n\s*", " ", block)
        for line in joined.splitlines():
            line = re.sub(r"\s+# .*$", "", line).strip()  # a comment after the command
            if line and not NOT_RUN_HERE.match(line):
                commands.append(line)
    return commands


def man_commands(text):
    """The command lines of a manual page's EXAMPLES section, as a reader sees them."""
    section = text.split(".SH EXAMPLES", 1)[1].split("\n.SH ", 1)[0]
    return [line.replace("\\-", "-").replace("\\(mu", "x") for line in section.splitlines()
            if re.match(r"zerone(-maker)? ", line.replace("\\-", "-"))]


def main():
    source, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shown = []
    for page in ["README.md"] + sorted(os.path.relpath(p, source) for p in glob.glob(os.path.join(source, "docs", "*.md"))):
        with open(os.path.join(source, page)) as f:
            shown += [(page, c) for c in readme_commands(f.read())]
    for page in ("tool/zerone.1", "maker/zerone-maker.1"):
        with open(os.path.join(source, page)) as f:
            shown += [(page, c) for c in man_commands(f.read())]

    failures = []
    for where, command in shown:
        if command not in EXAMPLES:
            failures.append(f"{where}: an example that no row of tests/doc_examples.py runs: {command}")
    for command in EXAMPLES:
        if command not in (c for _, c in shown):
            failures.append(f"tests/doc_examples.py: a row whose example no longer shows: {command}")

    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    with tempfile.TemporaryDirectory(prefix="zerone-doc-examples-") as scratch:
        os.chdir(scratch)
        with open(os.path.join(scratch, "boards.txt"), "w") as f:
            f.write(PUZZLE + "\n1.0...........10\n")
        # The catalogue a book example reads, wherever it stands.
        subprocess.run(["bash", "-c", "zerone-maker make --side 14 --grade hard --count 20 --seed 2026 --json > hard14.jsonl"],
                       cwd=scratch, env=env, check=True)
        seen = set()
        for where, command in shown:
            if command not in EXAMPLES or command in seen:
                continue
            seen.add(command)
            status, check, fills, extra = (EXAMPLES[command] + ({}, {}))[:4]
            typed = command
            for placeholder, value in fills.items():
                typed = typed.replace(placeholder, value)
            run = subprocess.run(["bash", "-o", "pipefail", "-c", typed], cwd=scratch, env=dict(env, **extra),
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
            if run.returncode != status:
                failures.append(f"{where}: {command}: status {run.returncode}, not {status}: {run.stderr[-500:]}")
            elif check and not check(run.stdout):
                failures.append(f"{where}: {command}: printed what the text does not say:\n{run.stdout[-800:]}")
        os.chdir(source)
    for failure in failures:
        print(failure)
    print(f"{len(shown)} examples shown, {len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
