#!/usr/bin/env python3
"""Checks that a shared folder passes coursebook's file locks from one machine to another.

Copies of coursebook on several machines keep each other from writing the learner tables at the
same time with two kinds of lock on the files of the records folder:
  - byte-range locks (fcntl) over the bytes a write changes, taken by the table engine for every
    append and post; the header's first 32 bytes for an append;
  - a whole-file lock (flock) on user.dbf for the length of a registration.
A share that keeps these locks on the machine that took them lets two copies write over each
other's records. See docs/shares.md.

  On machine A:  share_lock_check.py hold FILE [SECONDS]   take both locks, hold them (120 s)
  On machine B:  share_lock_check.py probe FILE            are they seen from here?
  On one machine with the share mounted twice (nfs: nosharecache), both steps at once:
                 share_lock_check.py pair FILE_ON_MOUNT_A FILE_ON_MOUNT_B

FILE is any file of the records folder both machines can open for writing, best user.dbf when
no copy of coursebook is running (the locks only exclude, they change nothing in the file).
Exit status: 0 the locks pass the share; 1 they do not (the reason is printed); 2 a wrong
command line or a file that cannot be opened.
"""
import fcntl
import os
import subprocess
import sys
import time

HEADER = 32  # bytes: the range the table engine locks to append


def open_for_locks(path):
    try:
        return os.open(path, os.O_RDWR)
    except OSError as error:
        print(f"{path}: cannot be opened for writing: {error.strerror}", file=sys.stderr)
        sys.exit(2)


def taken(lock):
    """Runs `lock` without waiting: True when it was granted, False when another holds it."""
    try:
        lock()
        return True
    except (BlockingIOError, PermissionError):
        return False


def hold(path, seconds):
    range_fd, whole_fd = open_for_locks(path), open_for_locks(path)
    if not taken(lambda: fcntl.lockf(range_fd, fcntl.LOCK_EX | fcntl.LOCK_NB, HEADER, 0)):
        print(f"{path}: its first {HEADER} bytes are locked already: stop coursebook and any "
              "other check first", file=sys.stderr)
        return 1
    status = 0
    if not taken(lambda: fcntl.flock(whole_fd, fcntl.LOCK_EX | fcntl.LOCK_NB)):
        print(f"{path}: a whole-file lock (flock) conflicts with this program's own byte-range "
              "lock: the share turns flock into byte-range locks (NFS does), so a registration "
              "would wait for itself; see docs/shares.md", file=sys.stderr)
        status = 1
    print("held", flush=True)
    time.sleep(seconds)
    return status


def probe(path):
    fd = open_for_locks(path)
    range_seen = not taken(lambda: fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, HEADER, 0))
    other = open_for_locks(path)
    whole_seen = not taken(lambda: fcntl.flock(other, fcntl.LOCK_EX | fcntl.LOCK_NB))
    for kind, seen in (("byte-range lock (fcntl)", range_seen),
                       ("whole-file lock (flock)", whole_seen)):
        print(f"{path}: the other machine's {kind}: "
              + ("seen, writes wait for it" if seen else "NOT SEEN: it stays on that machine"))
    return 0 if range_seen and whole_seen else 1


def pair(first, second):
    holder = subprocess.Popen([sys.executable, __file__, "hold", first, "600"],
                              stdout=subprocess.PIPE, text=True)
    try:
        if holder.stdout.readline().strip() != "held":
            print(f"{first}: the locks could not be taken", file=sys.stderr)
            return 1
        status = probe(second)
    finally:
        holder.kill()
        holder.wait()
    # Released on the first mount, the locks must be free on the second again.
    fd, other = open_for_locks(second), open_for_locks(second)
    if not (taken(lambda: fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, HEADER, 0))
            and taken(lambda: fcntl.flock(other, fcntl.LOCK_EX | fcntl.LOCK_NB))):
        print(f"{second}: the locks stay taken after their holder ended", file=sys.stderr)
        return 1
    return status


def main(argv):
    if len(argv) in (3, 4) and argv[1] == "hold":
        return hold(argv[2], float(argv[3]) if len(argv) == 4 else 120)
    if len(argv) == 3 and argv[1] == "probe":
        return probe(argv[2])
    if len(argv) == 4 and argv[1] == "pair":
        return pair(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
