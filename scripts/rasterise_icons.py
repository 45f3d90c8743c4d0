#!/usr/bin/env python3
"""Rasterises the icons that content/icons.tsv names into white pictures, one PNG an icon.

    rasterise_icons.py TABLE ICON_SET OUTPUT_FOLDER CACHE_FOLDER

ICON_SET is the installed set's icons.json. Each picture is kept in CACHE_FOLDER under the digest
of what it is made from, so only a new or changed icon runs the rasteriser. A picture in
OUTPUT_FOLDER is written only when it changes, so that what is painted from it is not made again
for nothing; pictures of icons that the table no longer names are removed.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys

PIXELS = 256  # the largest icon is drawn 128 units wide, at two pixels a unit at most
RASTERISER = "rsvg-convert"


def read_table(path):
    """The icon names of the table, in their order, each once; stops at a malformed line."""
    names = []
    with open(path, encoding="utf-8") as table:
        lines = table.read().splitlines()
    header = None
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            if "sprite" not in header or "icon" not in header:
                sys.exit(f"{path}:{number}: the header must name the columns sprite and icon")
            continue
        if len(cells) != len(header):
            sys.exit(f"{path}:{number}: expected {len(header)} cells, found {len(cells)}")
        name = cells[header.index("icon")]
        if name not in names:
            names.append(name)
    return names


def body_of(icon_set, name, path):
    icons = icon_set["icons"]
    seen = set()
    while name not in icons:
        parent = icon_set.get("aliases", {}).get(name, {}).get("parent")
        if parent is None or name in seen:
            sys.exit(f"{path}: the icon set has no icon \"{name}\"")
        seen.add(name)
        name = parent
    return icons[name]


def svg_of(icon_set, icon):
    width = icon.get("width", icon_set.get("width", 16))
    height = icon.get("height", icon_set.get("height", 16))
    body = icon["body"].replace("currentColor", "#ffffff")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIXELS}" height="{PIXELS}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def write_if_changed(source, target):
    if os.path.exists(target):
        with open(source, "rb") as new, open(target, "rb") as old:
            if new.read() == old.read():
                return
    shutil.copyfile(source, target + ".new")
    os.replace(target + ".new", target)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    table, set_file, output, cache = sys.argv[1:]
    names = read_table(table)
    with open(set_file, encoding="utf-8") as opened:
        icon_set = json.load(opened)
    os.makedirs(output, exist_ok=True)
    os.makedirs(cache, exist_ok=True)
    # Another version of the rasteriser may draw other pixels.
    version = subprocess.run([RASTERISER, "--version"], capture_output=True, text=True,
                             check=True).stdout.strip()
    for name in names:
        svg = svg_of(icon_set, body_of(icon_set, name, table))
        digest = hashlib.sha256(f"{version}\n{svg}".encode()).hexdigest()[:32]
        cached = os.path.join(cache, digest + ".png")
        if not os.path.exists(cached):
            subprocess.run([RASTERISER, "--format=png", "--output", cached + ".new"],
                           input=svg.encode(), check=True)
            os.replace(cached + ".new", cached)
        write_if_changed(cached, os.path.join(output, name + ".png"))
    wanted = {name + ".png" for name in names}
    for stale in set(os.listdir(output)) - wanted:
        os.remove(os.path.join(output, stale))


if __name__ == "__main__":
    main()
