#!/usr/bin/env python3
"""Converts an uncompressed 24- or 32-bit BMP (the player's --screenshot) to an RGB PNG.

    python3 scripts/bmp-to-png.py IN.bmp OUT.png
"""
import struct
import sys
import zlib


def main(src, dst):
    data = open(src, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"bmp-to-png: {src}: not a BMP file")
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    bits, compression = struct.unpack("<H", data[28:30])[0], struct.unpack("<I", data[30:34])[0]
    if bits not in (24, 32) or compression not in (0, 3):
        sys.exit(f"bmp-to-png: {src}: {bits}-bit BMP with compression {compression} is not read here")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        line = (abs(height) - 1 - y) if height > 0 else y  # bottom-up unless the height is negative
        src_row = data[offset + line * stride: offset + line * stride + width * step]
        row = bytearray(width * 3)
        row[0::3], row[1::3], row[2::3] = src_row[2::step], src_row[1::step], src_row[0::step]
        rows.append(b"\x00" + bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(dst, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, abs(height), 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2])
