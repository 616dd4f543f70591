"""No file of the source package has a line that lintian takes for minified code.

Lintian's source-is-missing check (files/source-missing) reads a file named *.js or like an
HTML page whose longest line is over 512 bytes as built code shipped without its source, an
error that fails the package. This is the same rule, run on the files scripts/package.sh puts
in the source package, so such a line fails here in seconds rather than at the package step.

Usage: check_long_lines.py TREE"""

import os
import re
import subprocess
import sys

# As lintian has it: lines split at LF, measured in bytes, at most this long.
LONGEST_LINE = 512
# The names lintian reads as scripts or pages.
CHECKED_NAME = re.compile(r"\.js$|\.(?:x?html?\d?|xht)$", re.IGNORECASE)


def source_files(tree):
    """The files of the source package, picked as scripts/package.sh picks them: git's
    tracked and unignored files in a work tree, else everything but build folders, .git and
    node_modules."""
    top = subprocess.run(["git", "-C", tree, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True)
    if top.returncode == 0 and os.path.samefile(top.stdout.strip(), tree):
        listed = subprocess.run(["git", "-C", tree, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True).stdout
        return sorted(name for name in listed.decode().split("\0") if name)
    found = []
    for folder, subfolders, files in os.walk(tree):
        subfolders[:] = [s for s in subfolders if s not in (".git", "node_modules") and
                         not (folder == tree and s.startswith("build"))]
        found += [os.path.relpath(os.path.join(folder, f), tree) for f in files]
    return sorted(found)


def longest_line(path):
    """(line number, length in bytes) of the file's longest line, the first of equals."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    lengths = [len(line) for line in lines]
    longest = max(range(len(lengths)), key=lengths.__getitem__)
    return longest + 1, lengths[longest]


def too_long(tree):
    """A line of explanation for each file lintian would flag."""
    found = []
    for name in source_files(tree):
        path = os.path.join(tree, name)
        if not CHECKED_NAME.search(os.path.basename(name)) or not os.path.isfile(path):
            continue
        number, length = longest_line(path)
        if length > LONGEST_LINE:
            found.append(f"{name}:{number}: a line of {length} bytes, over lintian's "
                         f"{LONGEST_LINE}: it takes the file for minified code without its "
                         "source (source-is-missing) and fails the package; break the line")
    return found


def main(tree):
    found = too_long(tree)
    for line in found:
        print(line)
    if found:
        return 1
    print("no line of a shipped script or page is longer than lintian allows")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
