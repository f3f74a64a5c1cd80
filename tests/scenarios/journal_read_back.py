#!/usr/bin/python3
"""Reads a course's journal.dbf with python3-dbfread, as a teacher's script would, and checks one
learner's events: their order (each "event:test", the test empty for an event that is not a
test's), stamps in UTC that never go back, and for each test ended the per cent its questions and
right answers make, a half rounded up.
Usage: journal_read_back.py COURSE_DIR LOGIN EVENT:TEST..."""
import datetime
import os
import sys

from dbfread import DBF

course, login, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(os.path.join(course, "journal.cpg")) as cpg:
    code_page = cpg.read().strip()
# Python has no RK1048 codec; the logins and codes checked here are ASCII.
table = DBF(os.path.join(course, "journal.dbf"), encoding="cp1251")
# Field names as the file stores them, compared without letter case.
records = [{name.lower(): value for name, value in record.items()} for record in table]
records = [record for record in records if record["login"] == login]
seen = [f"{record['event']}:{record['test']}" for record in records]
failures = []
if code_page != "RK1048":
    failures.append(f"journal.cpg names {code_page}, not RK1048")
if seen != expected:
    failures.append(f"events of {login}:\n  seen   {seen}\n  wanted {expected}")
stamps = [datetime.datetime.strptime(r["stamp"], "%Y-%m-%dT%H:%M:%SZ") for r in records]
if stamps != sorted(stamps):
    failures.append(f"stamps go back: {[r['stamp'] for r in records]}")
for record in records:
    if record["event"] == "test ended" and record["questions"]:
        wanted = (record["right"] * 200 + record["questions"]) // (2 * record["questions"])
        if record["percent"] != wanted:
            failures.append(f"per cent {record['percent']} of {record['right']}/"
                            f"{record['questions']}, wanted {wanted}")
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{len(records)} events of {login} read back: {', '.join(seen)}")
