#!/usr/bin/env python3
"""Reads a PNG with nothing but struct and zlib, apart from libpng and Qt,
and prints what it holds as one JSON object: every chunk's type and whether
its CRC is right, the header, the resolution, the text chunks, and the
SHA-256 of the pixel rows after the filters are undone."""
import hashlib
import json
import struct
import sys
import zlib


def unfilter(raw, width, height, pixel_bytes):
    stride = width * pixel_bytes
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - pixel_bytes] if i >= pixel_bytes else 0
            up = previous[i]
            corner = previous[i - pixel_bytes] if i >= pixel_bytes else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + nearest) & 0xFF
            elif kind != 0:
                raise ValueError(f"filter type {kind}")
        rows.append(bytes(row))
        previous = row
    if at != len(raw):
        raise ValueError("image data longer than the rows")
    return b"".join(rows)


def text_of(kind, data):
    keyword, rest = data.split(b"\0", 1)
    if kind == b"tEXt":
        return keyword.decode("latin-1"), rest.decode("latin-1")
    if kind == b"zTXt":
        return keyword.decode("latin-1"), zlib.decompress(rest[1:]).decode("latin-1")
    compressed = rest[0] == 1
    _language, _translated, text = rest[2:].split(b"\0", 2)
    return keyword.decode("latin-1"), (zlib.decompress(text) if compressed else text).decode("utf-8")


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at = 8
    chunks, texts, idat = [], {}, b""
    report = {}
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        chunks.append({"type": kind.decode("ascii"), "crc_ok": zlib.crc32(kind + body) == crc})
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, compression, filtering, interlace = struct.unpack(">IIBBBBB", body)
            report["header"] = [width, height, depth, colour, interlace]
        elif kind == b"pHYs":
            report["resolution"] = list(struct.unpack(">IIB", body))
        elif kind in (b"tEXt", b"zTXt", b"iTXt"):
            keyword, text = text_of(kind, body)
            texts[keyword] = text
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, interlace = report["header"]
    if depth != 8 or colour != 2 or interlace != 0:
        raise ValueError("not 8-bit RGB without interlacing")
    pixels = unfilter(zlib.decompress(idat), width, height, 3)
    report.update(chunks=chunks, texts=texts, pixels_sha256=hashlib.sha256(pixels).hexdigest(),
                  after_end=len(data) - at)
    print(json.dumps(report))


if __name__ == "__main__":
    main(sys.argv[1])
