#!/usr/bin/env python3
"""Float WAV helpers for scripts/ardour-check.sh (the standard library's wave
module reads integer PCM only).

  wav_compare.py join LEFT RIGHT OUT      two mono files -> one stereo float file
  wav_compare.py compare HOST REF DRY     HOST must equal REF to the bit and differ from DRY
"""
import array
import math
import struct
import sys

FLOAT = 3
EXTENSIBLE = 0xFFFE
CRUSHED_DB = -60.0


def read_wav(path):
    """(channels, rate, samples interleaved as floats) of a 32-bit float or 16/24/32-bit PCM WAV."""
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a RIFF WAVE file")
    pos, fmt, body = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        if chunk == b"fmt ":
            fmt = data[pos + 8:pos + 8 + size]
        elif chunk == b"data":
            body = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    if fmt is None or body is None:
        raise SystemExit(f"{path}: no fmt or data chunk")
    tag, channels, rate = struct.unpack_from("<HHI", fmt, 0)
    bits = struct.unpack_from("<H", fmt, 14)[0]
    if tag == EXTENSIBLE:
        tag = struct.unpack_from("<H", fmt, 24)[0]
    if tag == FLOAT and bits == 32:
        samples = array.array("f")
        samples.frombytes(body[:len(body) // 4 * 4])
    elif tag == 1 and bits in (16, 24, 32):
        width, scale = bits // 8, float(1 << (bits - 1))
        samples = array.array("f", (int.from_bytes(body[i:i + width], "little", signed=True) / scale
                                    for i in range(0, len(body) - width + 1, width)))
    else:
        raise SystemExit(f"{path}: format {tag} with {bits} bits is not read here")
    if sys.byteorder != "little":
        samples.byteswap()
    return channels, rate, samples


def write_float_wav(path, channels, rate, samples):
    body = samples.tobytes() if sys.byteorder == "little" else _swapped(samples)
    fmt = struct.pack("<HHIIHH", FLOAT, channels, rate, rate * channels * 4, channels * 4, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(body)) + body)


def _swapped(samples):
    copy = array.array("f", samples)
    copy.byteswap()
    return copy.tobytes()


def join(left_path, right_path, out_path):
    lc, rate, left = read_wav(left_path)
    rc, right_rate, right = read_wav(right_path)
    if lc != 1 or rc != 1 or rate != right_rate or len(left) != len(right):
        raise SystemExit("join: expected two mono files of the same rate and length")
    stereo = array.array("f", bytes(8 * len(left)))
    stereo[0::2] = left
    stereo[1::2] = right
    write_float_wav(out_path, 2, rate, stereo)


def peak_db(samples):
    peak = max((abs(s) for s in samples), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else float("-inf")


def compare(host_path, ref_path, dry_path):
    hc, hrate, host = read_wav(host_path)
    rc, rrate, ref = read_wav(ref_path)
    dc, drate, dry = read_wav(dry_path)
    ok = True
    print(f"compare: Ardour {len(host) // hc} frames x {hc} ch at {hrate} Hz, peak {peak_db(host):.2f} dBFS; "
          f"lv2file {len(ref) // rc} frames; dry input peak {peak_db(dry):.2f} dBFS")
    if (hc, hrate) != (rc, rrate) or len(host) != len(ref):
        print("compare: FAIL: the export and lv2file's output differ in shape")
        return 1
    differing = sum(1 for a, b in zip(host, ref) if a != b)
    largest = max((abs(a - b) for a, b in zip(host, ref)), default=0.0)
    print(f"compare: Ardour vs lv2file: {differing} of {len(host)} samples differ, largest difference {largest:g}")
    if differing:
        first = next(i for i, (a, b) in enumerate(zip(host, ref)) if a != b)
        print(f"compare: FAIL: first difference at frame {first // hc} channel {first % hc}: "
              f"{host[first]!r} vs {ref[first]!r}")
        ok = False
    if len(dry) == len(host):
        changed = sum(1 for a, b in zip(host, dry) if a != b)
        residue = math.sqrt(sum((a - b) ** 2 for a, b in zip(host, dry)) / max(len(host), 1))
        residue_db = 20 * math.log10(residue) if residue > 0 else float("-inf")
        print(f"compare: Ardour vs dry input: {changed} of {len(host)} samples differ, "
              f"difference RMS {residue_db:.2f} dBFS")
        # Far above the crossover's rounding (about -140 dBFS) when the crush is on.
        if residue_db < CRUSHED_DB:
            print(f"compare: FAIL: the export is not crushed (difference below {CRUSHED_DB} dBFS)")
            ok = False
    else:
        print("compare: FAIL: the dry input has another length")
        ok = False
    return 0 if ok else 1


def main(argv):
    if len(argv) == 5 and argv[1] == "join":
        join(*argv[2:])
        return 0
    if len(argv) == 5 and argv[1] == "compare":
        return compare(*argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
