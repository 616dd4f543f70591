"""The line-length check flags what lintian flags and nothing else: a table of small files in a
tree of their own, each flagged or passed as lintian's rule has it."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_long_lines  # noqa: E402

# (file, contents, flagged at line): None where lintian lets the file through.
CASES = [
    ("web/at-the-limit.js", b"let a;\n" + b"x" * 512 + b"\n", None),
    ("web/one-over.js", b"let a;\n" + b"x" * 513 + b"\n", 2),
    ("web/page.html", b"<p>\n" * 3 + b"y" * 600, 4),
    ("web/PAGE.HTM", b"z" * 513, 1),
    ("docs/page.xhtml", b"z" * 513, 1),
    # Bytes, not characters: 257 two-byte letters.
    ("web/letters.js", "\u00e9".encode() * 257, 1),
    # A carriage return belongs to its line.
    ("web/windows.js", b"x" * 512 + b"\r\n", 1),
    # Names lintian does not read as scripts or pages.
    ("web/style.css", b"c" * 2000, None),
    ("tests/web/module.mjs", b"m" * 2000, None),
    ("web/manifest.webmanifest", b"w" * 2000, None),
    # Not in the source package.
    ("build-web/site/game.js", b"b" * 2000, None),
    ("tests/web/node_modules/lib.js", b"n" * 2000, None),
]


class LongLines(unittest.TestCase):
    def test_flags_what_lintian_flags(self):
        with tempfile.TemporaryDirectory() as tree:
            for name, contents, _ in CASES:
                os.makedirs(os.path.join(tree, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(tree, name), "wb") as f:
                    f.write(contents)
            found = check_long_lines.too_long(tree)
            flagged = {line.split(":")[0]: int(line.split(":")[1]) for line in found}
            expected = {name: line for name, _, line in CASES if line is not None}
            self.assertEqual(flagged, expected, "\n".join(found))
            self.assertIn("web/one-over.js:2: a line of 513 bytes", "\n".join(found))


if __name__ == "__main__":
    unittest.main()
