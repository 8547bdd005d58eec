#!/usr/bin/env python3
"""Writes the bin index pairs of the tests: one valid pair, written here independently of the
library's writer, and damaged copies of it. Run from this folder; the files are kept in the
repository, so the script is needed only to change them."""
import struct

N = 30
EXTENT = (0.0, 0.0, 100.0, 100.0)


def header(length_words, user, order):
    return struct.pack(order + "7i", 9994, -400, 0, 0, 0, 0, length_words) + user.ljust(72, b"\0")


def entries(features, order):
    # The grid box is a 32-bit value whose bytes, most significant first, are x0, y0, x1, y1.
    return b"".join(struct.pack(order + "Ii", int.from_bytes(bytes(box), "big"), number) for box, number in features)


def pair(bins, order=">"):
    """bins: {bin: [(box, number), ...]}; one record per bin. order: ">" the standard layout,
    "<" the little-endian layout behind a 256-byte prefix that starts with 1024."""
    user = struct.pack(order + "i4d", N, *EXTENT)
    highest = max(bins)
    records = [b""]  # the bin table, filled below
    table = bytearray(8 * highest)
    for b in sorted(bins):
        struct.pack_into(order + "2i", table, 8 * (b - 1), len(records) + 1, len(bins[b]))
        records.append(entries(bins[b], order))
    records[0] = bytes(table)
    body, index, offset = b"", b"", 100
    for i, content in enumerate(records):
        body += struct.pack(order + "2i", i + 1, len(content) // 2) + content
        index += struct.pack(order + "2i", offset // 2, len(content) // 2)
        offset += 8 + len(content)
    main = header((100 + len(body)) // 2, user, order) + body
    idx = header((100 + len(index)) // 2, user, order) + index
    if order == "<":
        prefix = struct.pack("<H", 1024).ljust(256, b"\0")
        main, idx = prefix + main, prefix + idx
    return main, idx


# Bin 1 holds boxes straddling x = 128, bin 2 boxes in the right half straddling y = 128,
# bin 3 boxes in the left half straddling y = 128.
BINS = {
    1: [((100 + i, 20 + i, 150 + i, 40 + i), i + 1) for i in range(10)],
    2: [((140 + i, 100, 160 + i, 150), i + 11) for i in range(10)],
    3: [((20 + i, 100, 40 + i, 150), i + 21) for i in range(10)],
}


def write(name, main, idx):
    with open(name + ".sbn", "wb") as f:
        f.write(main)
    with open(name + ".sbx", "wb") as f:
        f.write(idx)


def replaced(data, at, fmt, *values):
    data = bytearray(data)
    struct.pack_into(fmt, data, at, *values)
    return bytes(data)


main, idx = pair(BINS)
write("valid", main, idx)
write("little-endian", *pair(BINS, "<"))
# The index header claims a file twice as long as it is.
write("more-records-than-the-index-holds", main, replaced(idx, 24, ">i", len(idx)))
# Record 1's entry: a negative offset, and an offset past the end of the main file.
write("negative-offset", main, replaced(idx, 108, ">i", -20))
write("offset-past-the-end", main, replaced(idx, 108, ">i", len(main)))
write("cut-inside-the-header", main[:60], idx)
# Bin 3 claims 1000 features: its records run past the record count.
write("bin-count-past-the-records", replaced(main, 108 + 16 + 4, ">i", 1000), idx)
# Bin 2's first record lies beyond the last record.
write("bin-record-past-the-records", replaced(main, 108 + 8, ">i", 50), idx)
# An extent whose left edge lies right of its right edge.
write("inverted-extent", replaced(main, 32, ">d", 200.0), replaced(idx, 32, ">d", 200.0))
# Bin 2's records are bin 1's: no search may read a record for two bins.
write("bins-sharing-records", replaced(main, 108 + 8, ">i", 2), idx)
# A feature of bin 1 is numbered beyond the feature count.
bad = dict(BINS)
bad[1] = [(BINS[1][0][0], 99)] + BINS[1][1:]
write("feature-number-past-the-count", *pair(bad))
