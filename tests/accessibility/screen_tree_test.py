"""The main screens as a screen reader meets them, through the real accessibility bus.

For each interface language the demo course is built, and coursebook-replay plays
main_screens.scn on it in a real X server (Xvfb, with openbox when installed) inside a private
D-Bus session, with Qt's accessibility bridge on. At each `wait` step of the scenario this checker
walks the active screen's accessible tree: every object that takes the keyboard focus has a name
and a role, the buttons the scenario found disabled are not reported enabled, and after a Tab
exactly one object is reported focused, one that takes the focus. A comment `# focus on: ROLE`
before the wait asks for the focused object's role, before the Tab as well as after it.

Usage: screen_tree_test.py REPLAY BUILDER DEMO_SOURCE SCENARIO WORK_DIR
COURSEBOOK_A11Y_VERBOSE=1 lists every object looked at, with its states; A11Y_LANGS="english"
checks only the languages named.
Exits 77 (skipped) with the reason when Xvfb, dbus-run-session, xdotool, the AT-SPI bus or
pyatspi is missing.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from replay_waits import play, report  # noqa: E402
from x_display import skip, start_display, stop  # noqa: E402

LANGUAGES = tuple(os.environ.get("A11Y_LANGS", "kazakh russian english").split())
# Objects below a list or table: the first few rows say enough about the rest.
ROWS_LOOKED_AT = 5


def ensure_private_session():
    """Runs this script again inside its own D-Bus session, unless it already is."""
    if os.environ.get("COURSEBOOK_A11Y_SESSION") == "1":
        return
    for program in ("Xvfb", "dbus-run-session", "xdotool"):
        if not shutil.which(program):
            skip(program + " is not installed")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("the AT-SPI bus (at-spi2-core) is not installed")
    env = dict(os.environ, COURSEBOOK_A11Y_SESSION="1")
    status = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
    sys.exit(status)


def state_names(accessible):
    import pyatspi
    states = accessible.getState()
    return {name for name, value in (("focusable", pyatspi.STATE_FOCUSABLE),
                                     ("focused", pyatspi.STATE_FOCUSED),
                                     ("enabled", pyatspi.STATE_ENABLED),
                                     ("showing", pyatspi.STATE_SHOWING),
                                     ("active", pyatspi.STATE_ACTIVE))
            if states.contains(value)}


def walk(accessible, path=(), in_focus=False):
    """Yields (object, path of role names, states, whether an enclosing object is focused) for
    `accessible` and what it holds, showing ones only; the inside of a web page (the course's own
    content) is left out."""
    import pyatspi
    try:
        role = accessible.getRoleName()
        states = state_names(accessible)
    except Exception:  # the object went away while we looked
        return
    if "showing" not in states:
        return
    here = path + (role,)
    yield accessible, here, states, in_focus
    if accessible.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
        return
    count = accessible.childCount
    if accessible.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
                                pyatspi.ROLE_TREE_TABLE):
        count = min(count, ROWS_LOOKED_AT)
    for index in range(count):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, here, in_focus or "focused" in states)


def find_application(name, limit_s=15):
    import pyatspi
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def active_frame(application, limit_s=2.0):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        for index in range(application.childCount):
            window = application.getChildAtIndex(index)
            if window is not None and "active" in state_names(window):
                return window
        time.sleep(0.1)
    return None


def focused_objects(frame):
    """The objects reported focused, outside web pages (a page keeps its own focused element for
    when it gets the keyboard: the course's content, not a second focus) and other than the
    current row or cell of a focused list or table."""
    return [(obj, path, states) for obj, path, states, in_focus in walk(frame)
            if "focused" in states and "document web" not in path and not in_focus]


def describe(obj, path):
    return "%s '%s' at %s" % (obj.getRoleName(), obj.name, "/".join(path))


def check_screen(application, checkpoint, language, faults):
    screen, disabled_names, focus_role = checkpoint
    where = "%s, %s" % (language, screen)
    frame = active_frame(application)
    if frame is None:
        faults.append(where + ": no window is reported active")
        return
    buttons = {}
    for obj, path, states, _ in walk(frame):
        role = obj.getRoleName()
        if "focusable" in states:
            if not obj.name.strip():
                faults.append("%s: a focusable %s has no name" % (where, describe(obj, path)))
            if role in ("invalid", "unknown", ""):
                faults.append("%s: %s has no role" % (where, describe(obj, path)))
        if role == "push button":
            buttons.setdefault(obj.name, []).append(states)
        if os.environ.get("COURSEBOOK_A11Y_VERBOSE"):
            print("  %s %s %s" % (where, describe(obj, path), sorted(states)))
    for name in disabled_names:
        found = buttons.get(name)
        if not found:
            faults.append("%s: no button named '%s' (buttons: %s)" % (where, name, sorted(buttons)))
        elif any("enabled" in states for states in found):
            faults.append("%s: the disabled button '%s' is reported enabled" % (where, name))

    if focus_role:
        check_focus(frame, where + ", before Tab", focus_role, faults)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    check_focus(frame, where + ", after Tab", focus_role, faults)


def check_focus(frame, where, role, faults):
    """Exactly one object is reported focused (within 1.5 s), one that takes the focus and has
    a name, and of role `role` unless that is None."""
    deadline = time.monotonic() + 1.5
    focused = focused_objects(frame)
    while len(focused) != 1 and time.monotonic() < deadline:
        time.sleep(0.1)
        focused = focused_objects(frame)
    if os.environ.get("COURSEBOOK_A11Y_VERBOSE"):
        print("  %s: %s" % (where, [describe(o, p) for o, p, _ in focused]))
    if len(focused) != 1:
        faults.append("%s: %d objects are reported focused: %s" % (
            where, len(focused), [describe(o, p) for o, p, _ in focused]))
    elif ("focusable" not in focused[0][2] or not focused[0][0].name.strip() or
          role not in (None, focused[0][0].getRoleName())):
        faults.append("%s: the focused object is %s" % (
            where, describe(focused[0][0], focused[0][1])))


def checkpoints_of(scenario_text):
    """The checkpoint of each `wait` step: the screen the scenario last expected visible, the
    buttons it expects disabled there (as `Screen.Control`), and the role the focused object
    must have before and after Tab when a comment `# focus on: ROLE` says so."""
    checkpoints = []
    disabled = []
    focus_role = None
    screen = None
    for line in scenario_text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[0] == "expect" and words[1] == "visible":
            screen = words[2]
        elif len(words) >= 3 and words[0] == "expect" and words[1] == "disabled":
            disabled.append(words[2])
        elif line.startswith("# focus on: "):
            focus_role = line[len("# focus on: "):].strip()
        elif words[:1] == ["wait"]:
            checkpoints.append((screen, disabled, focus_role))
            disabled = []
            focus_role = None
    return checkpoints


# The accessible names of the buttons the scenario expects disabled, in each language.
BUTTON_NAMES = {
    "kazakh": {"Ttestunit.SpeedButton1": "Артқа", "Ttestunit.SpeedButton3": "OK"},
    "russian": {"Ttestunit.SpeedButton1": "Назад", "Ttestunit.SpeedButton3": "OK"},
    "english": {"Ttestunit.SpeedButton1": "Back", "Ttestunit.SpeedButton3": "OK"},
}


def run_language(language, replay, builder, demo, scenario, work, faults):
    course = os.path.join(work, language)
    subprocess.run([builder, demo, course, "--language", language, "--fresh"], check=True,
                   stdout=subprocess.DEVNULL)
    with open(scenario, encoding="utf-8") as file:
        checkpoints = checkpoints_of(file.read())
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", QTWEBENGINE_DISABLE_SANDBOX="1",
               COURSEBOOK_TEST_SEED="7", LC_ALL="C.UTF-8")
    state = {"application": None}

    def at_wait(index, _pid):
        if state["application"] is None:
            state["application"] = find_application("coursebook")
            if state["application"] is None:
                faults.append(language + ": coursebook never appeared on the accessibility bus")
                return False
        screen, controls, focus_role = checkpoints[index]
        names = [BUTTON_NAMES[language].get(control, control) for control in controls]
        check_screen(state["application"], (screen, names, focus_role), language, faults)
        return True

    play(replay, course, scenario, env, at_wait, language, checkpoints, faults)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    replay, builder, demo, scenario, work = sys.argv[1:]
    ensure_private_session()
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed")
    processes = start_display()
    faults = []
    try:
        os.makedirs(work, exist_ok=True)
        for language in LANGUAGES:
            run_language(language, replay, builder, demo, scenario, work, faults)
    finally:
        stop(processes)
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
