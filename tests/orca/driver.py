"""Drives the window by keys inside a screen-reader session and marks what was done and when.

Each key or typed text waits until Orca's debug log falls quiet, so that what Orca says after it
lands before the next key. Marks go to MARKS, one a line with the time; the program is DEADLOCK_APP.
"""
import datetime, os, subprocess, time

import pyatspi

LOG = os.path.join(os.environ.get("ORCA_SESSION_MARK", "/nonexistent"), "orca.log")
PROGRAM = os.environ.get("DEADLOCK_APP", "deadlock")
MARKS = os.environ.get("MARKS", "marks.txt")
marks = open(MARKS, "w", buffering=1)
program = None

LONG = dict(least=2.0, quiet=1.5, most=15.0)


def mark(kind, what):
    marks.write("%s %s %s\n" % (datetime.datetime.now().strftime("%H:%M:%S.%f")[:-3], ("=== " + kind).ljust(11), what))


def log_size():
    try:
        return os.path.getsize(LOG)
    except OSError:
        return 0


def settle(least=0.7, quiet=0.8, most=8.0):
    start = time.time()
    size, still = log_size(), start
    while True:
        time.sleep(0.05)
        t, s = time.time(), log_size()
        if s != size:
            size, still = s, t
        if t - start >= least and t - still >= quiet:
            return
        if t - start >= most:
            mark("TIMEOUT", "Orca still busy after %.1f s" % most)
            return


def key(k, **wait):
    mark("KEY", k)
    subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=False)
    settle(**wait)


def typ(text, **wait):
    mark("TYPE", repr(text))
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=False)
    settle(**wait)


def section(name):
    mark("SECTION", name)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "deadlock":
            return a
    return None


def focused_name():
    """The name of the focused object as the accessibility bus has it."""
    found = []

    def walk(o, depth):
        if o is None or depth > 30 or found:
            return
        try:
            state = o.getState()
            if state.contains(pyatspi.STATE_FOCUSED) and o.getRoleName() not in ("application", "list item"):
                found.append(o.name)
                return
            for i in range(min(o.childCount, 200)):
                walk(o.getChildAtIndex(i), depth + 1)
        except Exception:
            pass

    walk(app(), 0)
    return found[0] if found else None


def windows(title_regex):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_regex], capture_output=True, text=True)
    return r.stdout.split()


def wait_for(condition, most):
    end = time.time() + most
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def start(*args):
    global program
    mark("START", " ".join((PROGRAM,) + args))
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    output = open(MARKS + ".app.log", "a")  # what the program wrote, beside the marks
    program = subprocess.Popen([PROGRAM, *args], env=env, stdout=output, stderr=subprocess.STDOUT)
    ok = wait_for(lambda: app() is not None and len(windows("^DeadLock")) >= 2, 20)
    settle(**LONG)
    return ok


def stop():
    if program and program.poll() is None:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
    mark("END", "program ended")
    time.sleep(1)


def tab_until(name, most=45, k="Tab"):
    """Moves the focus by Tab until the named control has it."""
    for _ in range(most):
        if focused_name() == name:
            return True
        key(k, least=0.3, quiet=0.5)
    return focused_name() == name
