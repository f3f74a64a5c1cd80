"""Plays a coursebook-replay scenario and lets a checker act at each of its `wait` steps, while the
program runs on."""

import re
import subprocess
import time


def play(replay, course, scenario, env, at_wait):
    """Runs `replay` on `course` with `scenario` and calls at_wait(index, pid) at the index-th
    `wait` step, as the program (process `pid`) reaches it; at_wait returns False to stop
    calling. Returns the
    program's exit status, its transcript (lines), the number of waits reached, and the indices
    of the waits whose checks took longer than the wait."""
    program = subprocess.Popen([replay, course, scenario], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, env=env, text=True, bufsize=1)
    transcript = []
    reached = 0
    late = []
    calling = True
    for line in program.stdout:
        transcript.append(line.rstrip("\n"))
        match = re.match(r"> wait (\d+)", line)
        if not match or not calling:
            continue
        started = time.monotonic()
        calling = at_wait(reached, program.pid) is not False
        if time.monotonic() - started > int(match.group(1)) / 1000.0:
            late.append(reached)
        reached += 1
    return program.wait(), transcript, reached, late
