#!/usr/bin/python3
"""Checks the names in a course's learner register with python3-dbfread: each `fio`, read as raw
bytes, must be exactly what iconv makes of the expected name in the code page the table's .cpg
names (CP1251 without one). Python has no codec named RK1048, so iconv is the oracle.
Usage: register_read_back.py COURSE_DIR NAME..."""
import os
import subprocess
import sys

from dbfread import DBF

course, expected = sys.argv[1], sys.argv[2:]
code_page = "CP1251"
if os.path.exists(os.path.join(course, "user.cpg")):
    with open(os.path.join(course, "user.cpg")) as cpg:
        code_page = cpg.read().strip()
table = DBF(os.path.join(course, "user.dbf"), raw=True)
stored = [record[table.field_names[1]].rstrip(b" ") for record in table]
wanted = [subprocess.run(["iconv", "-f", "UTF-8", "-t", code_page], input=name.encode(),
                         capture_output=True, check=True).stdout for name in expected]
if stored != wanted:
    print(f"{course}/user.dbf in {code_page}:\n  stored {stored}\n  wanted {wanted}")
    sys.exit(1)
print(f"{len(stored)} names read back in {code_page}")
