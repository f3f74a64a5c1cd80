"""A private X display for the tests that need real windows: Xvfb on a free display number, with
openbox managing the windows when it is installed (or when the test asks for it).

A test that cannot start the display exits with SKIPPED and the reason (skip())."""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


last_failure = "none tried"


def start_server(number, size):
    """Starts Xvfb on display `number` with a screen of `size` (width, height); None when it
    does not come up as ours (the number is taken, perhaps by a server this folder's lock files
    do not show)."""
    read_end, write_end = os.pipe()
    # Xvfb's messages go to a file, read only when it fails: a pipe nobody reads could fill.
    messages = tempfile.TemporaryFile()
    server = subprocess.Popen(
        ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0",
         "%dx%dx24" % size, "-nolisten", "tcp"], pass_fds=(write_end,), stderr=messages)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 20)
    os.close(read_end)
    geometry = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=":%d" % number))
    if ready and server.poll() is None and geometry.stdout.split() == [str(n) for n in size]:
        return server
    server.kill()
    server.wait()
    messages.seek(0)
    said = messages.read().decode(errors="replace").strip().splitlines()
    # Why the last display failed, for the skip's reason.
    global last_failure
    last_failure = ":%d: Xvfb %s, screen size %r" % (
        number, said[-1] if said else "said nothing", geometry.stdout.strip() or geometry.stderr.strip())
    return None


def start_display(size=(1366, 768), manager_required=False):
    """Starts Xvfb on a free display, sets DISPLAY to it, and starts openbox on it when installed
    (skips when `manager_required` and it is not). Returns the processes to end, the window
    manager first."""
    for program in ("Xvfb", "xdotool") + (("openbox",) if manager_required else ()):
        if not shutil.which(program):
            skip(program + " is not installed")
    for number in range(42, 100):
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = start_server(number, size)
        if server:
            break
    else:
        skip("no X display could be started (last: %s)" % last_failure)
    os.environ["DISPLAY"] = ":%d" % number
    manager = None
    if shutil.which("openbox"):
        manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)
    return [p for p in (manager, server) if p]


def stop(processes):
    for process in processes:
        process.terminate()
        process.wait()
