#!/usr/bin/python3
"""Times python3-dbfread reading every record of the benchmark tables that bench_dbase generates
(run bench_dbase first). Usage: dbfread_read_all.py [DIR]  (default $DBASE_BENCH_DIR or
/tmp/coursebook-dbase-bench). Prints the time of one full read (wall and CPU); compare with BM_ReadAll*."""
import os
import sys
import time

from dbfread import DBF

directory = sys.argv[1] if len(sys.argv) > 1 else os.environ.get(
    "DBASE_BENCH_DIR", "/tmp/coursebook-dbase-bench")
for name in ("traektory.dbf", "test1.dbf"):
    path = os.path.join(directory, name)
    start, start_cpu = time.perf_counter(), time.process_time()
    count = 0
    for record in DBF(path, raw=False):
        count += len(record)
    elapsed, cpu = time.perf_counter() - start, time.process_time() - start_cpu
    print(f"{name}: {elapsed * 1000:.0f} ms wall, {cpu * 1000:.0f} ms CPU for all records"
          f" ({count} values)")
