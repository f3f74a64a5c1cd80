#!/usr/bin/env python3
"""Writes fuzzing seeds for fuzz_metafile from the WMF and EMF pictures in RTF files.

    seeds.py OUT_DIR FILE.rtf...

Each seed is one selector byte (0x10 for \\wmetafile8 pictures: WMF read in
MM_ANISOTROPIC; 0x01 for \\emfblip: EMF) followed by the picture's bytes.
Pictures given as \\binN are skipped.
"""
import os
import re
import sys


def picture_groups(data):
    """Yields the text of every {\\pict ...} group, nested groups removed."""
    for match in re.finditer(rb"\{\\pict", data):
        depth, i, body = 0, match.start(), bytearray()
        while i < len(data):
            c = data[i]
            if c == 0x5C:  # backslash: keep the escaped character with it
                if depth == 1:
                    body += data[i:i + 2]
                i += 2
                continue
            if c == 0x7B:
                depth += 1
            elif c == 0x7D:
                depth -= 1
                if depth == 0:
                    break
                if depth == 1:
                    body += b" "
            elif depth == 1:
                body.append(c)
            i += 1
        yield bytes(body)


def main():
    out_dir, files = sys.argv[1], sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    count = 0
    for name in files:
        for group in picture_groups(open(name, "rb").read()):
            if b"\\bin" in group:
                continue
            if b"\\wmetafile" in group:
                selector = 0x10
            elif b"\\emfblip" in group:
                selector = 0x01
            else:
                continue
            words_removed = re.sub(rb"\\[a-z]+-?\d* ?", b" ", group)
            digits = re.sub(rb"[^0-9a-fA-F]", b"", words_removed)
            picture = bytes.fromhex(digits[: len(digits) // 2 * 2].decode())
            with open(os.path.join(out_dir, f"seed-{count:03}"), "wb") as seed:
                seed.write(bytes([selector]) + picture)
            count += 1
    print(f"{count} seeds written to {out_dir}")


if __name__ == "__main__":
    main()
