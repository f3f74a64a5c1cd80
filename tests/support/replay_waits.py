"""Plays a coursebook-replay scenario and lets a checker act at each of its `wait` steps, while the
program runs on."""

import re
import subprocess
import time


def play(replay, course, scenario, env, at_wait, where, checkpoints, faults):
    """Runs `replay` on `course` with `scenario` and calls at_wait(index, pid) at the index-th
    `wait` step, as the program (process `pid`) reaches it; at_wait returns False to stop
    calling. `checkpoints` names what each wait looks at (its first item, when a tuple). Adds to
    `faults`, each starting with `where`: a wait whose checks took longer than the wait, and a
    scenario that stopped (a failed step, or fewer waits reached than there are checkpoints)."""
    program = subprocess.Popen([replay, course, scenario], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, env=env, text=True, bufsize=1)
    transcript = []
    reached = 0
    calling = True
    for line in program.stdout:
        transcript.append(line.rstrip("\n"))
        match = re.match(r"> wait (\d+)", line)
        if not match or not calling:
            continue
        started = time.monotonic()
        calling = at_wait(reached, program.pid) is not False
        if time.monotonic() - started > int(match.group(1)) / 1000.0:
            name = checkpoints[reached]
            faults.append("%s, %s: the checks took longer than the scenario waits" % (
                where, name[0] if isinstance(name, tuple) else name))
        reached += 1
    status = program.wait()
    if status != 0 or reached != len(checkpoints):
        faults.append("%s: the scenario stopped (status %d, %d of %d waits):\n  %s" % (
            where, status, reached, len(checkpoints), "\n  ".join(transcript[-15:])))


def report(faults):
    """Prints the faults and their count; the exit status: 1 when there are faults, else 0."""
    for fault in faults:
        print("FAULT: " + fault)
    print("%d faults" % len(faults))
    return 1 if faults else 0
