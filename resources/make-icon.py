#!/usr/bin/env python3
"""Writes a 32 x 32 RGBA picture (raw bytes) as an 8-bit palette PNG and as
an icon file with one 32 x 32 image of 256 colours (8 bits per pixel)."""
import struct
import sys
import zlib

SIZE = 32


def read_rgba(path):
    data = open(path, 'rb').read()
    assert len(data) == SIZE * SIZE * 4, 'expected 32 x 32 RGBA'
    return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]


def palette_of(pixels):
    # Index 0 is the transparent colour; the others are the opaque colours.
    colours = sorted({p[:3] for p in pixels if p[3] >= 128})
    assert len(colours) <= 255, 'more than 255 opaque colours'
    colours = [(0, 0, 0)] + colours
    colours += [(0, 0, 0)] * (256 - len(colours))
    index = {}
    for i, c in enumerate(colours):
        if i and c not in index:
            index[c] = i
    indices = [index[p[:3]] if p[3] >= 128 else 0 for p in pixels]
    return colours, indices


def chunk(kind, body):
    return (struct.pack('>I', len(body)) + kind + body +
            struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))


def write_png(path, colours, indices):
    rows = b''.join(b'\0' + bytes(indices[y * SIZE:(y + 1) * SIZE]) for y in range(SIZE))
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 3, 0, 0, 0))
    png += chunk(b'PLTE', b''.join(bytes(c) for c in colours))
    png += chunk(b'tRNS', b'\0')  # index 0 transparent, the rest opaque
    png += chunk(b'IDAT', zlib.compress(rows, 9))
    png += chunk(b'IEND', b'')
    open(path, 'wb').write(png)


def write_ico(path, colours, indices):
    # BITMAPINFOHEADER with the doubled height of an icon, 8 bits per pixel.
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    quad = b''.join(bytes((b, g, r, 0)) for r, g, b in colours)
    xor = b''.join(bytes(indices[y * SIZE:(y + 1) * SIZE]) for y in reversed(range(SIZE)))
    and_rows = []
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if indices[y * SIZE + x] == 0 else 0)
        and_rows.append(struct.pack('>I', bits))  # 32 bits: already a multiple of 4 bytes
    image = header + quad + xor + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    open(path, 'wb').write(directory + entry + image)


def main():
    pixels = read_rgba(sys.argv[1])
    colours, indices = palette_of(pixels)
    write_png(sys.argv[2], colours, indices)
    write_ico(sys.argv[3], colours, indices)


if __name__ == '__main__':
    main()
