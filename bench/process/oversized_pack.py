#!/usr/bin/env python3
"""Copies a pack with every PNG, of each density, replaced by one valid 4096 x 4096 opaque
picture (about 72 KB on disk): allowed file by file, far more than the game draws.
Usage: oversized_pack.py PACK_DIR OUT_DIR"""
import os
import shutil
import struct
import sys
import zlib

SIDE = 4096


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def oversized_png():
    row = b"\0" + bytes((120, 40, 70, 255)) * SIDE
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(SIDE)) + packer.flush()
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
            chunk(b"IEND", b""))


def main(source, target):
    picture = oversized_png()
    for folder, _, files in os.walk(source):
        into = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(into, exist_ok=True)
        for name in files:
            if name.endswith(".png"):
                with open(os.path.join(into, name), "wb") as out:
                    out.write(picture)
            else:
                shutil.copy2(os.path.join(folder, name), into)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
