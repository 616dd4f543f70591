"""The asset generator names the picture sets and the level buttons as the game does.

Usage: check_assetgen.py PRINT_VOCABULARY TOOLS_DIR. Reads the generator's tables from its
source, so the check needs none of the generator's own dependencies."""

import ast
import json
import os
import subprocess
import sys


def constants(path, names):
    """The literal values assigned at the top of a Python file, by name."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    found = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and \
                isinstance(node.targets[0], ast.Name) and node.targets[0].id in names:
            found[node.targets[0].id] = ast.literal_eval(node.value)
    missing = set(names) - set(found)
    if missing:
        raise SystemExit(f"{path}: no literal {', '.join(sorted(missing))}")
    return found


def main(printer, tools):
    game = json.loads(subprocess.run([printer], capture_output=True, text=True, check=True).stdout)
    carousel = [s["name"] for s in sorted(game["pictureSets"], key=lambda s: s["carouselPlace"])]
    per_set = game["picturesPerSet"]
    assetgen = os.path.join(tools, "assetgen")
    checks = constants(os.path.join(assetgen, "checks.py"),
                       ["CATEGORIES", "PICTURES_PER_SET", "ABOUT_SIZES"])
    catalogue = constants(os.path.join(assetgen, "catalogue.py"), ["CARDS", "THUMBNAILS"])

    problems = []
    if list(checks["CATEGORIES"]) != carousel:
        problems.append(f"checks.py CATEGORIES is {list(checks['CATEGORIES'])}, the game's carousel {carousel}")
    if checks["PICTURES_PER_SET"] != per_set:
        problems.append(f"checks.py PICTURES_PER_SET is {checks['PICTURES_PER_SET']}, the game's {per_set}")
    thumbnails = [name for name, _, _ in catalogue["THUMBNAILS"]]
    if thumbnails != carousel:
        problems.append(f"catalogue.py THUMBNAILS are {thumbnails}, the game's carousel {carousel}")
    if sorted(catalogue["CARDS"]) != sorted(carousel):
        problems.append(f"catalogue.py CARDS has {sorted(catalogue['CARDS'])}, the game {sorted(carousel)}")
    for name, pictures in catalogue["CARDS"].items():
        if len(pictures) != per_set:
            problems.append(f"catalogue.py CARDS['{name}'] has {len(pictures)} pictures, the game shows {per_set}")
    for place in range(1, len(game["levels"]) + 1):
        if f"{place:02d}.png" not in checks["ABOUT_SIZES"]:
            problems.append(f"checks.py ABOUT_SIZES has no {place:02d}.png, the button of level {place}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} disagreements between the game's vocabulary and the asset generator")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
