#!/usr/bin/env python3
"""Writes the site's service worker: the list of one build's files with their digests, under
a build id that changes with any file's content.

Usage: tools/precache.py SITE_DIR SW_TEMPLATE

Every file of SITE_DIR is precached except sw.js itself, the server's precompressed twins
(.br, .gz) and the per-density pictures (the title's package pictures-<N>x.data and .js, the
list pictures-<N>x.json and the streamed pictures in pictures-<N>x/), which are listed apart by
density: a device caches only the ones it loads, and of a picture with a smaller twin only the
form it streams (the list's "twins"). SW_TEMPLATE is
web/sw.js; its PP_BUILD placeholder becomes the list, and the result is SITE_DIR/sw.js.
"""

import hashlib
import json
import re
import sys
from pathlib import Path

PLACEHOLDER = "PP_BUILD"
WORKER = "sw.js"
TWIN_SUFFIXES = (".br", ".gz")
DENSITY_FILE = re.compile(r"^pictures-(\d+)x(\.(data|js|json)|/.+)$")


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def site_files(site):
    """Relative paths (with forward slashes) and digests of the files a build serves."""
    files = {}
    for path in sorted(site.rglob("*")):
        name = path.relative_to(site).as_posix()
        if path.is_file() and name != WORKER and not name.endswith(TWIN_SUFFIXES):
            files[name] = digest(path)
    return files


def build_list(site, template_text):
    files = site_files(site)
    # The worker's own code is part of the build: a changed worker gets a cache of its own.
    whole = hashlib.sha256(template_text.encode())
    shared = {}
    densities = {}
    for name, sha in files.items():
        whole.update(f"{name}\0{sha}\n".encode())
        density = DENSITY_FILE.match(name)
        if density:
            densities.setdefault(density.group(1), {})[name] = sha
        else:
            shared[name] = sha
    return {"id": whole.hexdigest()[:16], "files": shared, "densities": densities,
            "twins": twins_of(site, densities)}


def twins_of(site, densities):
    """Per density, each streamed PNG with a smaller twin (pictures-<N>x.json's "transcoded"):
    a device keeps only the form its browser streams."""
    twins = {}
    for density in densities:
        listing = site / f"pictures-{density}x.json"
        if not listing.is_file():
            continue
        folder = f"pictures-{density}x"
        transcoded = json.loads(listing.read_text()).get("transcoded", {})
        twins[density] = {f"{folder}/{png}": f"{folder}/{twin}" for png, twin in transcoded.items()}
    return twins


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    site, template = Path(argv[1]), Path(argv[2])
    template_text = template.read_text()
    if template_text.count(PLACEHOLDER) != 1:
        print(f"precache.py: {template} must hold {PLACEHOLDER} once", file=sys.stderr)
        return 1
    build = build_list(site, template_text)
    if "index.html" not in build["files"]:
        print(f"precache.py: no index.html in {site}", file=sys.stderr)
        return 1
    listed = json.dumps(build, indent=2, sort_keys=True)
    (site / WORKER).write_text(template_text.replace(PLACEHOLDER, listed))
    count = len(build["files"]) + sum(len(d) for d in build["densities"].values())
    print(f"Service worker: build {build['id']}, {count} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
