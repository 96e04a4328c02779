#!/usr/bin/env python3
"""Reads the screen of an Xvfb started with -fbdir (an XWD image the server
keeps up to date), for scripts/ardour-gui-check.sh. Positions are in screen
pixels; X Y W H is a rectangle.

  xvfb_frame.py png FB OUT [X Y W H]        the screen (or a part of it) as a PNG
  xvfb_frame.py differs A B X Y W H         exit 0 when the rectangle differs between two copies
  xvfb_frame.py fitted REF RX RY RW RH FB X Y W H ZOOM
      The window at X Y W H shows REF's faceplate (RW x RH at RX RY) drawn at
      ZOOM from the window's top-left, and the rest of the window in one
      colour, the faceplate's edge colour: no area left unpainted.
"""
import struct
import sys
import zlib

CELLS = (48, 35)  # the faceplate compared in this many cells across and down
MOST_CELL_DIFFERENCE = 24  # mean difference per channel in a cell, out of 255
MOST_EDGE_DIFFERENCE = 40  # letterbox colour against the faceplate's edge


class Screen:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        header_size, depth, self.width, self.height = header[0], header[3], header[4], header[5]
        bits_per_pixel, self.stride, colours = header[11], header[12], header[19]
        if depth != 24 or bits_per_pixel != 32:
            raise SystemExit(f"{path}: a 24-bit screen of 32-bit pixels is needed, not {depth}/{bits_per_pixel}")
        self.pixels = data[header_size + 12 * colours:]

    def row(self, x, y, w):
        """Pixels x..x+w-1 of row y as B, G, R, pad bytes."""
        at = y * self.stride + 4 * x
        return self.pixels[at:at + 4 * w]

    def pixel(self, x, y):
        b, g, r, _ = self.row(x, y, 1)
        return r, g, b

    def rgb(self, x, y, w, h):
        out = bytearray()
        for row in range(y, y + h):
            line = self.row(x, row, w)
            rgb = bytearray(3 * w)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            out += rgb
        return bytes(out)

    def cell_means(self, x, y, w, h):
        """Mean R, G, B of each of CELLS across w x h from x, y."""
        across, down = CELLS
        means = []
        for cy in range(down):
            y0, y1 = y + cy * h // down, y + (cy + 1) * h // down
            sums = [[0, 0, 0] for _ in range(across)]
            for row in range(y0, y1):
                line = self.row(x, row, w)
                for cx in range(across):
                    x0, x1 = 4 * (cx * w // across), 4 * ((cx + 1) * w // across)
                    part = line[x0:x1]
                    sums[cx][0] += sum(part[2::4])
                    sums[cx][1] += sum(part[1::4])
                    sums[cx][2] += sum(part[0::4])
            for cx in range(across):
                count = (y1 - y0) * ((cx + 1) * w // across - cx * w // across)
                means.append(tuple(s / count for s in sums[cx]))
        return means


def png(screen, out, x, y, w, h):
    rows = screen.rgb(x, y, w, h)
    raw = b"".join(b"\0" + rows[3 * w * r:3 * w * (r + 1)] for r in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def differs(a, b, x, y, w, h):
    changed = sum(a.row(x, row, w) != b.row(x, row, w) for row in range(y, y + h))
    print(f"{changed} of {h} rows changed")
    return changed > 0


def fitted(ref, rx, ry, rw, rh, screen, x, y, w, h, zoom):
    fw, fh = round(rw * zoom), round(rh * zoom)
    if fw > w or fh > h:
        print(f"the window ({w}x{h}) is smaller than the faceplate at {zoom:g} ({fw}x{fh})")
        return False
    ok = True
    want = ref.cell_means(rx, ry, rw, rh)
    got = screen.cell_means(x, y, fw, fh)
    worst, where = max((max(abs(a - b) for a, b in zip(p, q)), i) for i, (p, q) in enumerate(zip(want, got)))
    across = CELLS[0]
    print(f"faceplate at {zoom:g} ({fw}x{fh}): the cell most unlike the reference differs by {worst:.1f} "
          f"(cell {where % across},{where // across} of {CELLS[0]}x{CELLS[1]})")
    if worst > MOST_CELL_DIFFERENCE:
        ok = False
    if fw < w or fh < h:
        colour = screen.pixel(x + w - 1, y + h - 1)
        blue, green, red = colour[2], colour[1], colour[0]
        expected = bytes([blue, green, red, 0])
        odd = 0
        for row in range(y, y + h):
            line = screen.row(x, row, w)
            beyond = line if row >= y + fh else line[4 * fw:]
            for i in range(0, len(beyond), 4):
                if beyond[i:i + 3] != expected[:3]:
                    odd += 1
        edge = [ref.pixel(rx + i, ry) for i in range(rw)] + [ref.pixel(rx + i, ry + rh - 1) for i in range(rw)]
        edge_mean = [sum(p[c] for p in edge) / len(edge) for c in range(3)]
        apart = max(abs(a - b) for a, b in zip(colour, edge_mean))
        print(f"beyond the faceplate: colour #{red:02x}{green:02x}{blue:02x}, {odd} pixels of another colour, "
              f"{apart:.0f} from the faceplate's edge")
        if odd or apart > MOST_EDGE_DIFFERENCE:
            ok = False
    return ok


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "png":
        screen = Screen(args[0])
        box = [int(v) for v in args[2:6]] if len(args) >= 6 else [0, 0, screen.width, screen.height]
        png(screen, args[1], *box)
        return 0
    if command == "differs":
        return 0 if differs(Screen(args[0]), Screen(args[1]), *map(int, args[2:6])) else 1
    if command == "fitted":
        ref = Screen(args[0])
        rx, ry, rw, rh = map(int, args[1:5])
        screen = Screen(args[5])
        x, y, w, h = map(int, args[6:10])
        return 0 if fitted(ref, rx, ry, rw, rh, screen, x, y, w, h, float(args[10])) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
