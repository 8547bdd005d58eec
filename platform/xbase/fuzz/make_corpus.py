#!/usr/bin/env python3
# Writes the seed corpus of xbase_table_fuzz: a sound table of every field kind and the broken
# tables the reader must refuse (record count larger than the file, header length past the
# end, no 0x0D terminator, a file cut inside a record, a record length that disagrees with
# the fields). Run from this folder: ./make_corpus.py
import os
import struct


def table(fields, records, count=None, header_length=None, record_length=None, terminator=b"\x0d"):
    rl = 1 + sum(f[2] for f in fields)
    hl = 32 + 32 * len(fields) + 1
    head = struct.pack("<BBBBIHH", 3, 126, 12, 18, len(records) if count is None else count,
                       hl if header_length is None else header_length, rl if record_length is None else record_length)
    head += b"\0" * 20
    for name, kind, length, decimals in fields:
        head += name.encode().ljust(11, b"\0") + kind.encode() + b"\0" * 4 + bytes([length, decimals]) + b"\0" * 14
    body = b"".join(b" " + r.ljust(rl - 1) for r in records)
    return head + terminator + body + b"\x1a"


FIELDS = [("NAME", "C", 8, 0), ("POP", "N", 9, 0), ("AREA", "N", 12, 3), ("BORN", "D", 8, 0),
          ("OK", "L", 1, 0), ("RATE", "F", 6, 2)]
ROWS = [b"Rome      2873000    1285.50017530421T  1.50", b"Oslo         -5      -0.250        F -0.25",
        b"x"]
sound = table(FIELDS, ROWS)
header_end = 32 + 32 * len(FIELDS) + 1
seeds = {
    "sound.dbf": sound,
    "record-count-larger-than-file.dbf": table(FIELDS, ROWS, count=40),
    "header-length-past-end.dbf": table(FIELDS, ROWS, header_length=4000),
    "no-terminator.dbf": table(FIELDS, ROWS, terminator=b" "),
    "cut-inside-record.dbf": sound[: header_end + 45 + 10],
    "record-length-too-short.dbf": table(FIELDS, ROWS, record_length=20),
    "huge-record-count.dbf": table(FIELDS, ROWS, count=0xFFFFFFFF),
    "empty.dbf": b"",
}
folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "xbase_table_fuzz")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
