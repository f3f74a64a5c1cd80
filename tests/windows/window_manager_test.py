"""The program's real windows under a window manager: frames on the screen, Escape, layouts that
fit their windows.

For each case (a display size and a scale factor), Xvfb and openbox are started, the demo course
is built in English, and coursebook-replay plays SCENARIO on it with the windows on the X display
(QT_SCALE_FACTOR set to the case's factor). At each `wait` step the checker looks at every window
of the program the window manager shows: its frame (the client window and the frame extents
openbox gives it, _NET_FRAME_EXTENTS) lies wholly within the screen's work area, title bar and
close box included. Then it does what a comment `# then: ACTIONS` before the wait asks, through
the X server as a learner would: `key KEY` presses a key in the active window, `click` clicks
the middle of the active window. The scenario's steps after the wait say what that must have
done.

Usage: window_manager_test.py REPLAY BUILDER DEMO_SOURCE SCENARIO WORK_DIR
The cases are 1366x768 at 1, 1.5 and 2 times scaling and 1280x800 at 1.5 and 2;
WINDOWS_CASES="1366x768@2" checks only the cases named. WINDOWS_SHOTS=DIR saves a picture of the
screen at each wait, before the actions, into DIR (needs ImageMagick's `import`). Exits 77
(skipped) with the reason when Xvfb, openbox, xdotool, xwininfo or xprop is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from replay_waits import play, report  # noqa: E402
from x_display import skip, start_display, stop  # noqa: E402

CASES = tuple(os.environ.get(
    "WINDOWS_CASES", "1366x768@1 1366x768@1.5 1366x768@2 1280x800@1.5 1280x800@2").split())


def x_output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def work_area():
    """The root window's work area as (left, top, right, bottom), right and bottom exclusive."""
    numbers = [int(n) for n in re.findall(r"\d+", x_output("xprop", "-root", "_NET_WORKAREA")
                                         .split("=", 1)[1])][:4]
    return numbers[0], numbers[1], numbers[0] + numbers[2], numbers[1] + numbers[3]


def shown_windows(pid):
    """The ids of the program's windows that are shown."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return found.stdout.split()


def frame_of(window):
    """The window's title and frame as (title, (left, top, right, bottom)); None for a window the
    window manager does not frame (no frame extents) or one gone meanwhile."""
    looked_at = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
    if looked_at.returncode != 0:
        return None
    info = looked_at.stdout
    value = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", info, re.M))
    extents = x_output("xprop", "-id", window, "_NET_FRAME_EXTENTS", "_NET_WM_NAME")
    sides = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)", extents)
    if not sides:
        return None
    title = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', extents)
    left, right, top, bottom = (int(n) for n in sides.groups())
    x = int(value["Absolute upper-left X"])
    y = int(value["Absolute upper-left Y"])
    return (title.group(1) if title else window,
            (x - left, y - top, x + int(value["Width"]) + right,
             y + int(value["Height"]) + bottom))


def check_frames(pid, where, faults):
    area = work_area()
    frames = [frame for frame in (frame_of(w) for w in shown_windows(pid)) if frame]
    if not frames:
        faults.append(where + ": no framed window of the program is shown")
    for title, (left, top, right, bottom) in frames:
        if left < area[0] or top < area[1] or right > area[2] or bottom > area[3]:
            faults.append("%s: the frame of '%s' spans %d,%d to %d,%d, beyond the work area "
                          "%d,%d to %d,%d" % ((where, title, left, top, right, bottom) + area))


def act(actions):
    for action in actions:
        words = action.split()
        if words[0] == "key":
            subprocess.run(["xdotool", "key", "--clearmodifiers", words[1]], check=True)
        elif words[0] == "click":
            window = x_output("xdotool", "getactivewindow").strip()
            geometry = dict(re.findall(r"(WIDTH|HEIGHT)=(\d+)",
                                       x_output("xdotool", "getwindowgeometry", "--shell",
                                                window)))
            subprocess.run(["xdotool", "mousemove", "--window", window,
                            str(int(geometry["WIDTH"]) // 2), str(int(geometry["HEIGHT"]) // 2),
                            "click", "1"], check=True)
        else:
            raise ValueError("unknown action: " + action)


def checkpoints_of(scenario_text):
    """For each `wait` step: the screen the scenario last expected visible and the actions the
    comment `# then: ...` before it asks for (separated by commas)."""
    checkpoints = []
    screen = None
    actions = []
    for line in scenario_text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[:2] == ["expect", "visible"]:
            screen = words[2]
        elif line.startswith("# then: "):
            actions = [a.strip() for a in line[len("# then: "):].split(",")]
        elif words[:1] == ["wait"]:
            checkpoints.append((screen, actions))
            actions = []
    return checkpoints


def run_case(case, replay, builder, demo, scenario, work, faults):
    size, scale = case.split("@")
    # A fresh course for each case: the scenario registers a new learner.
    course = os.path.join(work, case)
    subprocess.run([builder, demo, course, "--language", "english", "--fresh"], check=True,
                   stdout=subprocess.DEVNULL)
    processes = start_display(tuple(int(n) for n in size.split("x")), manager_required=True)
    try:
        with open(scenario, encoding="utf-8") as file:
            checkpoints = checkpoints_of(file.read())
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale,
                   QTWEBENGINE_DISABLE_SANDBOX="1", COURSEBOOK_TEST_SEED="7", LC_ALL="C.UTF-8")
        env.pop("QT_SCREEN_SCALE_FACTORS", None)

        def at_wait(index, pid):
            screen, actions = checkpoints[index]
            check_frames(pid, "%s, %s" % (case, screen), faults)
            if os.environ.get("WINDOWS_SHOTS"):
                time.sleep(1.5)  # the page drawn
                subprocess.run(["import", "-window", "root", os.path.join(
                    os.environ["WINDOWS_SHOTS"], "%s-%02d-%s.png" % (case, index, screen))],
                    check=True)
            act(actions)
            return True

        play(replay, course, scenario, env, at_wait, case, checkpoints, faults)
    finally:
        stop(processes)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    replay, builder, demo, scenario, work = sys.argv[1:]
    for program in ("xwininfo", "xprop"):
        if not shutil.which(program):
            skip(program + " is not installed (package x11-utils)")
    os.makedirs(work, exist_ok=True)
    faults = []
    for case in CASES:
        run_case(case, replay, builder, demo, scenario, work, faults)
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
