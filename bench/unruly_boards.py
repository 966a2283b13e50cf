#!/usr/bin/python3
"""Turns Unruly game ids ("WxHu:desc", one per line on standard input) into
zerone's string form. In a description a letter skips that many empty cells
(a = 0 ... y = 24) and then places a digit, lower case 0 and upper case 1;
z and Z skip 25 cells and place nothing."""
import sys

for line in sys.stdin:
    line = line.strip()
    if not line:
        continue
    dims, desc = line.split(":", 1)
    width, height = (int(x) for x in dims.rstrip("udtenh").split("x"))
    cells = ["."] * (width * height)
    pos = 0
    for c in desc:
        skip = ord(c.lower()) - ord("a")
        pos += min(skip, 25)
        if skip == 25:
            continue
        if pos < len(cells):
            cells[pos] = "0" if c.islower() else "1"
        pos += 1
    print("".join(cells))
