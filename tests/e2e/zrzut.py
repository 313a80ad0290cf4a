"""A screenshot of the whole X screen as PNG, with xwd (x11-apps) alone: no
ImageMagick needed. Handles the 24-bit TrueColor screens that Xvfb gives."""
import struct
import subprocess
import zlib


def _png(width, height, rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


def capture(env, window=None):
    """The xwd picture of the root window of env's DISPLAY (or of the given
    window); None when it cannot be taken."""
    try:
        return subprocess.run(['xwd', '-silent'] + (['-id', str(window)] if window else ['-root']), env=env,
                              check=True, timeout=20, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    except (OSError, subprocess.SubprocessError):
        return None


def save_png(data, path):
    """Writes an xwd picture from capture() to path as PNG; False when it
    cannot."""
    if not data:
        return False
    fields = struct.unpack('>25I', data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    # Pixels of 3 or 4 bytes; lines may be padded beyond them.
    step = bits_per_pixel // 8
    if bits_per_pixel not in (24, 32):
        return False
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        # 0x00RRGGBB in the server's byte order.
        if byte_order == 0:
            b, g, r = line[0::step], line[1::step], line[2::step]
        else:
            r, g, b = line[step - 3::step], line[step - 2::step], line[step - 1::step]
        row = bytearray(width * 3)
        row[0::3], row[1::3], row[2::3] = r, g, b
        rows.append(bytes(row))
    with open(path, 'wb') as out:
        out.write(_png(width, height, rows))
    return True
