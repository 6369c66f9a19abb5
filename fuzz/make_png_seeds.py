#!/usr/bin/env python3
"""Writes the small seed PNGs of the png_decoder fuzz target into the folder given as argument."""
import os
import struct
import sys
import zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else "png-corpus"
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def rows(width, height, depth, colour, filters):
    """Filtered rows; filter types cycle through the given list (applied to the raw bytes as written)."""
    row_bytes = (width * SAMPLES[colour] * depth + 7) // 8
    unit = max(1, SAMPLES[colour] * depth // 8)
    out = bytearray()
    prev = bytearray(row_bytes)
    for y in range(height):
        raw = bytearray(((x * 37 + y * 11) ^ (x * y)) & 0xFF for x in range(row_bytes))
        if colour == 3:
            raw = bytearray(b & ((1 << depth) - 1) if depth == 8 else b for b in raw)
            if depth == 8:
                raw = bytearray(b % 4 for b in raw)
        kind = filters[y % len(filters)]
        line = bytearray(row_bytes)
        for i in range(row_bytes):
            a = raw[i - unit] if i >= unit else 0
            b = prev[i]
            c = prev[i - unit] if i >= unit else 0
            if kind == 0:
                pred = 0
            elif kind == 1:
                pred = a
            elif kind == 2:
                pred = b
            elif kind == 3:
                pred = (a + b) // 2
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (raw[i] - pred) & 0xFF
        out += bytes([kind]) + line
        prev = raw
    return bytes(out)


def image_data(width, height, depth, colour, interlace, filters):
    if not interlace:
        return rows(width, height, depth, colour, filters)
    data = b""
    for x0, y0, dx, dy in ADAM7:
        w = (width - x0 + dx - 1) // dx if width > x0 else 0
        h = (height - y0 + dy - 1) // dy if height > y0 else 0
        if w and h:
            data += rows(w, h, depth, colour, filters)
    return data


def png(width, height, depth, colour, interlace=0, level=6, strategy=zlib.Z_DEFAULT_STRATEGY, extra=(), split=1,
        filters=(0, 1, 2, 3, 4)):
    raw = image_data(width, height, depth, colour, interlace, filters)
    packer = zlib.compressobj(level, zlib.DEFLATED, 15, 9, strategy)
    stream = packer.compress(raw) + packer.flush()
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    for kind, data in extra:
        out += chunk(kind, data)
    step = (len(stream) + split - 1) // split
    for i in range(0, len(stream), step):
        out += chunk(b"IDAT", stream[i:i + step])
    return out + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    palette = (b"PLTE", bytes(range(0, 48)))
    seeds = {
        "seed-rgba8.png": png(8, 6, 8, 6),
        "seed-rgb16-adam7.png": png(7, 5, 16, 2, interlace=1, extra=[(b"tRNS", b"\x00\x10\x00\x20\x00\x30")]),
        "seed-grey1-key.png": png(13, 3, 1, 0, extra=[(b"tRNS", b"\x00\x01")]),
        "seed-grey-alpha16.png": png(3, 4, 16, 4, level=0),
        "seed-palette2-trns.png": png(9, 9, 2, 3, interlace=1, extra=[palette, (b"tRNS", b"\x00\x80\xff")]),
        "seed-palette8-fixed.png": png(5, 5, 8, 3, strategy=zlib.Z_FIXED, extra=[palette], split=3),
        "seed-grey4-text.png": png(6, 2, 4, 0, extra=[(b"tEXt", b"Title\x00seed")]),
        "seed-rgba8-1x1-stored.png": png(1, 1, 8, 6, level=0),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    # A bare zlib stream for the inflater side of the target.
    with open(os.path.join(OUT, "seed-zlib-stream"), "wb") as f:
        f.write(zlib.compress(b"keoli " * 40 + bytes(range(256)), 9))


if __name__ == "__main__":
    main()
