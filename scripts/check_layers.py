#!/usr/bin/env python3
"""Fails on any include that runs against the library's layers.

Bottom up: base, board, rules, then the four searches (traced, engine,
gridcount, linesearch: none includes another), then solve, construct, grade. A folder
includes only its own layer and those below; a folder never includes its
own sub-folders (they include it). Front ends (common, tool, maker, web,
python) reach the library only through its public headers <zerone/...>.
Public headers count as the layer that implements them.

Usage: check_layers.py [source root]; prints each offending line.
"""
import pathlib
import re
import sys

LAYERS = ["base", "board", "rules", "search", "solve", "construct", "grade"]
SEARCHES = {"traced", "engine", "gridcount", "linesearch"}
PUBLIC = {  # public header -> the folder that implements it
    "cancel.h": "base", "duration.h": "base", "error.h": "base", "log.h": "base",
    "quote.h": "base", "settings.h": "base", "uint128.h": "base", "version.h": "base",
    "zerone.h": "board", "board.h": "board", "board_forms.h": "board", "solutions.h": "board", "position.h": "board",
    "rule_break.h": "rules",
    "grid_count.h": "gridcount", "count.h": "gridcount",
    "search.h": "solve",
    "build.h": "construct",
    "grade.h": "grade",
}
FRONT_ENDS = ["common", "tool", "maker", "web", "python"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](zerone/[^">]+)[">]')


def layer(folder):
    return LAYERS.index("search" if folder in SEARCHES else folder)


def where(included):
    """The folder path (e.g. "engine/learn") an include names, or None for a public header."""
    parts = included.split("/")[1:]
    if len(parts) == 1:
        return None
    return "/".join(parts[:-1])


def offence(source_folder, included):
    target = where(included)
    name = included.split("/")[-1]
    if target is None:
        if name not in PUBLIC:
            return "a public header the layers do not know"
        target = PUBLIC[name]
    own_top, target_top = source_folder.split("/")[0], target.split("/")[0]
    if own_top == "include":
        own_top = PUBLIC.get(pathlib.PurePath(source_folder).name, own_top)
    if target_top not in LAYERS and target_top not in SEARCHES:
        return "an unknown folder"
    if own_top == target_top:
        if target.startswith(source_folder + "/"):
            return "a folder includes its own sub-folder"
        own_sub, target_sub = source_folder.split("/")[1:2], target.split("/")[1:2]
        if own_sub and target_sub and own_sub != target_sub:
            return "sibling sub-folders include each other"
        return None
    if own_top in SEARCHES and target_top in SEARCHES:
        return "one search includes another"
    if layer(target_top) > layer(own_top):
        return "a lower layer includes a higher one"
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    failures = []
    library = root / "zerone"
    for path in sorted(library.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        relative = path.relative_to(library)
        folder = str(relative.parent)
        if folder.startswith("include"):
            folder = "include/" + path.name.removesuffix(".in")
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                if folder.startswith("include/"):
                    source = PUBLIC.get(path.name.removesuffix(".in"), "?")
                else:
                    source = folder
                why = offence(source, match.group(1)) if source != "?" else "a public header the layers do not know"
                if why:
                    failures.append(f"{path.relative_to(root)}:{number}: {match.group(1)}: {why}")
    for front in FRONT_ENDS:
        for path in sorted((root / front).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if match and where(match.group(1)) is not None:
                    failures.append(f"{path.relative_to(root)}:{number}: {match.group(1)}: "
                                    "a front end reaches past the public headers")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
