#!/usr/bin/python3
"""Replaces the learner register of a built course with an empty one as older courses ship it:
dBASE III, code page 1251 (driver byte 0xC9), no .cpg, `login` 20 and `fio` 40 characters.
Usage: old_register.py COURSE_DIR"""
import os
import struct
import sys

course = sys.argv[1]
for name in ("user.dbf", "user.cpg"):
    if os.path.exists(os.path.join(course, name)):
        os.remove(os.path.join(course, name))
fields = [(b"LOGIN", 20), (b"FIO", 40)]
header = struct.pack("<BBBBIHH17xB2x", 0x03, 100, 1, 1, 0, 32 + 32 * len(fields) + 1,
                     1 + sum(width for _, width in fields), 0xC9)
for name, width in fields:
    header += struct.pack("<11sc4xBB14x", name, b"C", width, 0)
with open(os.path.join(course, "user.dbf"), "wb") as table:
    table.write(header + b"\r\x1a")
