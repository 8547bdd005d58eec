#!/usr/bin/env python3
"""Writes the seed corpus of drawcore_font_source_fuzz: small fonts holding a `name` table, and
altered or truncated forms of them. The first byte of a seed picks the reader: 0 a single font
file, 1 a collection."""
import os
import struct
import sys


def name_font(records):
    strings = b""
    table = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    for platform, encoding, language, name_id, text in records:
        data = text.encode("latin-1") if platform == 1 else text.encode("utf-16-be")
        table += struct.pack(">HHHHHH", platform, encoding, language, name_id, len(data), len(strings))
        strings += data
    table += strings
    head = struct.pack(">IHHHH", 0x00010000, 1, 16, 0, 0) + b"name" + struct.pack(">III", 0, 28, len(table))
    return head + table


def collection(fonts):
    header = b"ttcf" + struct.pack(">II", 0x00010000, len(fonts))
    at = 12 + 4 * len(fonts)
    body = b""
    for font in fonts:
        base = at + len(body)
        header += struct.pack(">I", base)
        moved = bytearray(font)
        for t in range(struct.unpack(">H", font[4:6])[0]):
            entry = 12 + 16 * t + 8
            moved[entry:entry + 4] = struct.pack(">I", struct.unpack(">I", font[entry:entry + 4])[0] + base)
        body += bytes(moved)
    return header + body


def main(folder):
    full = name_font([(3, 1, 0x409, 1, "Seed"), (3, 1, 0x409, 2, "Bold"), (3, 1, 0x409, 4, "Seed Bold"),
                      (3, 1, 0x409, 6, "Seed-Bold"), (1, 0, 0, 6, "ByteSeed")])
    seeds = {
        "ttf-names": b"\0" + full,
        "ttf-truncated": b"\0" + full[:40],
        "ttf-table-count-huge": b"\0" + full[:4] + b"\xff\xff" + full[6:],
        "ttf-name-length-huge": b"\0" + full[:24] + b"\xff\xff\xff\xff" + full[28:],
        "ttf-record-count-huge": b"\0" + full[:30] + b"\xff\xff" + full[32:],
        "ttf-string-offset-past-end": b"\0" + full[:32] + b"\xff\xf0" + full[34:],
        "ttf-long-name": b"\0" + name_font([(3, 1, 0x409, 4, "n" * 100), (1, 0, 0, 1, "m" * 200)]),
        "ttc-two-faces": b"\1" + collection([full, name_font([(3, 1, 0x409, 4, "Other")])]),
        "ttc-count-huge": b"\1" + b"ttcf" + struct.pack(">II", 0x00010000, 0x40000000) + b"\0" * 8,
        "ttc-offset-past-end": b"\1" + b"ttcf" + struct.pack(">III", 0x00010000, 1, 0x7ffffff0),
        "ttc-not-a-collection": b"\1" + full,
        "empty": b"\0",
    }
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus",
                                                             "drawcore_font_source_fuzz"))
