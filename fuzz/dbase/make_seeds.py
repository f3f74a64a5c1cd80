#!/usr/bin/env python3
"""Writes seed inputs for fuzz_dbase_table from the dBASE corpus: each table with its memo file,
in the fuzz target's input layout (memo kind byte, 16-bit table length, table, memo)."""
import pathlib
import struct
import sys

corpus, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
out.mkdir(parents=True, exist_ok=True)
for table in sorted(corpus.rglob("*")):
    if table.suffix.lower() != ".dbf":
        continue
    data = table.read_bytes()[:0xFFFF]
    memo, fox = b"", 0
    for sibling in table.parent.iterdir():
        if sibling.stem.lower() == table.stem.lower() and sibling.suffix.lower() in (".dbt", ".fpt"):
            memo, fox = sibling.read_bytes()[:0x10000], int(sibling.suffix.lower() == ".fpt")
    name = str(table.relative_to(corpus)).replace("/", "_")
    (out / name).write_bytes(bytes([fox]) + struct.pack("<H", len(data)) + data + memo)
