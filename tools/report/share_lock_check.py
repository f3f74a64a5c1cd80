#!/usr/bin/env python3
"""Checks that a shared folder passes coursebook's file locks from one machine to another.

Copies of coursebook on several machines keep each other from writing the learner tables at the
same time with byte-range locks (fcntl) on the files of the records folder:
  - over the bytes a write changes, taken by the table engine for every append and post; the
    header's first 32 bytes for an append;
  - over one byte at 1 TiB of user.dbf, far past its end, for the length of a registration.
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
REGISTRATION = 1 << 40  # the byte a registration locks on user.dbf


def open_for_locks(path):
    try:
        return os.open(path, os.O_RDWR)
    except OSError as error:
        print(f"{path}: cannot be opened for writing: {error.strerror}", file=sys.stderr)
        sys.exit(2)


def lock_header(fd):
    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, HEADER, 0)


def lock_registration(fd):
    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, REGISTRATION)


def taken(lock):
    """Runs `lock` without waiting: True when it was granted, False when another holds it."""
    try:
        lock()
        return True
    except (BlockingIOError, PermissionError):
        return False


def hold(path, seconds):
    fd = open_for_locks(path)
    if not (taken(lambda: lock_header(fd)) and taken(lambda: lock_registration(fd))):
        print(f"{path}: is locked already: stop coursebook and any other check first",
              file=sys.stderr)
        return 1
    print("held", flush=True)
    time.sleep(seconds)
    return 0


def probe(path):
    fd = open_for_locks(path)
    header_seen = not taken(lambda: lock_header(fd))
    registration_seen = not taken(lambda: lock_registration(fd))
    for kind, seen in (("lock of a header (appending)", header_seen),
                       ("lock of a registration", registration_seen)):
        print(f"{path}: the other machine's {kind}: "
              + ("seen, writes wait for it" if seen else "NOT SEEN: it stays on that machine"))
    return 0 if header_seen and registration_seen else 1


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
    fd = open_for_locks(second)
    if not (taken(lambda: lock_header(fd)) and taken(lambda: lock_registration(fd))):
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
