#!/usr/bin/python3
"""Reads lustrin-atspi-form through AT-SPI, as a screen reader does, and checks every control's
role, name, states and actions, with Qt's own buttons in the same window as the measure of the
roles. A press or toggle must raise the control's Click, which the form reports on its output.

    check_atspi.py <lustrin-atspi-form>

Runs inside a private session bus and an X server of its own (CTest starts it with
dbus-run-session and xvfb-run); the session bus starts the accessibility bus on demand."""

import os
import select
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20.0
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def wait_for(find, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    sys.exit("FAIL: " + what)


class Form:
    def __init__(self, program):
        # Asking for the desktop starts the accessibility bus before the form looks for it.
        self.desktop = pyatspi.Registry.getDesktop(0)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Under AddressSanitizer: the xcb platform's keymap (libxkbcommon-x11) calls strndup on a
        # buffer without a terminating NUL, which is valid but what strict string checks report.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "").replace("strict_string_checks=1", "strict_string_checks=0")
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, text=True, bufsize=1)
        check(self.next_line() == "ready", "the form starts")
        name = os.path.basename(program)
        self.app = wait_for(lambda: next((a for a in self.desktop if a is not None and a.name == name), None),
                            "the form appears on the accessibility bus")

    def next_line(self):
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        return self.process.stdout.readline().strip() if ready else None

    def find(self, name):
        return wait_for(lambda: pyatspi.findDescendant(self.app, lambda a: a is not None and a.name == name),
                        "an accessible named %r" % name)

    def close(self):
        self.process.terminate()
        self.process.wait()


def states(accessible):
    accessible.clear_cache()
    return set(accessible.getState().getStates())


def actions(accessible):
    if not accessible.queryAction:
        return []
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, "%s offers %s (it offers %s)" % (accessible.name, name, names))
    if name in names:
        action.doAction(names.index(name))


def main(program):
    form = Form(program)
    try:
        qt = {kind: form.find(name).getRole() for kind, name in
              [("push", "Qt push"), ("check", "Qt check"), ("radio", "Qt radio"), ("group", "Qt group")]}
        check(qt["push"] == pyatspi.ROLE_PUSH_BUTTON, "Qt's push button is a push button")

        # Role and name of each control: the caption without its access-key marker, or what a
        # caption-bar button does.
        for name, kind in [("Save", "push"), ("Disabled", "push"), ("Remember", "check"), ("Red", "radio"),
                           ("Blue", "radio"), ("Colours", "group"), ("Close", "push"), ("Minimize", "push"),
                           ("Help", "push")]:
            accessible = form.find(name)
            check(accessible.getRole() == qt[kind],
                  "%s has the role of Qt's %s (it has %s)" % (name, kind, accessible.getRoleName()))
        for name in ["Save", "Remember", "Red", "Close"]:
            check(form.find(name).childCount == 0, "%s shows no parts of its face as children" % name)
        check(sorted(child.name for child in form.find("Colours")) == ["Blue", "Red"],
              "the frame groups the option buttons inside it")

        # States.
        save, off, remember = form.find("Save"), form.find("Disabled"), form.find("Remember")
        red, blue = form.find("Red"), form.find("Blue")
        check({pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE,
               pyatspi.STATE_IS_DEFAULT} <= states(save), "Save is enabled, focusable and the default button")
        check(pyatspi.STATE_ENABLED not in states(off), "Disabled is disabled")
        check(pyatspi.STATE_IS_DEFAULT not in states(off), "Disabled is no default button")
        check(pyatspi.STATE_INDETERMINATE in states(remember) and pyatspi.STATE_CHECKED not in states(remember),
              "Remember is mixed")
        check(pyatspi.STATE_CHECKED in states(red), "Red is checked")
        check(pyatspi.STATE_CHECKED not in states(blue), "Blue is not checked")
        check(pyatspi.STATE_FOCUSABLE not in states(form.find("Close")), "Close takes no focus")

        do(save, "SetFocus")
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(save), "Save is focused after SetFocus")

        # Actions: each raises Click as a mouse click would, with the value a click leaves.
        check(actions(off) == [], "Disabled offers no action")
        check("Press" not in actions(form.find("Colours")), "the frame offers no press")
        for accessible, action, line in [(save, "Press", "Click cmdSave"), (remember, "Toggle", "Click chkRemember 0"),
                                         (remember, "Toggle", "Click chkRemember 1"), (blue, "Toggle", "Click optBlue 1"),
                                         (form.find("Close"), "Press", "Click cmdClose"),
                                         (form.find("Minimize"), "Press", "Click cmdMin"),
                                         (form.find("Help"), "Press", "Click cmdHelp")]:
            do(accessible, action)
            got = form.next_line()
            check(got == line, "%s on %s raises %r (got %r)" % (action, accessible.name, line, got))
        check(pyatspi.STATE_CHECKED in states(remember) and pyatspi.STATE_INDETERMINATE not in states(remember),
              "Remember is checked after two toggles")
        check(pyatspi.STATE_CHECKED in states(blue), "Blue is checked after its toggle")
        check(pyatspi.STATE_CHECKED not in states(red), "Red is cleared by Blue's toggle")
    finally:
        form.close()
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print("all AT-SPI checks passed")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_atspi.py <lustrin-atspi-form>")
    main(sys.argv[1])
