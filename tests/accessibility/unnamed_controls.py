#!/usr/bin/python3
# Reads a running program the way a screen reader does, through the accessibility bus (AT-SPI), and prints
# one line for each control on screen that has no name: what a person using a screen reader hears as
# "button" or "password text" and nothing else. Qt never gives a password field's name to the bus; a screen
# reader then announces its description, so for those the description counts. The last line counts the controls read, so that an empty
# tree cannot pass for a good one.
#   unnamed_controls.py PID
# Exit status: 0 when the program was found and read, 1 when it was not on the bus in time.
import sys
import time

import pyatspi

CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
}


def application(pid, patience):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    return None


def read(node, path, found, counted):
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRole()
    here = path + [node.getRoleName() + (f" '{node.name}'" if node.name else "")]
    if role in CONTROLS:
        counted[0] += 1
        said = node.description if role == pyatspi.ROLE_PASSWORD_TEXT and not node.name else node.name
        if not said.strip():
            found.append(" > ".join(here[-4:]))
    for child in node:
        if child is not None:
            read(child, here, found, counted)


def main():
    app = application(int(sys.argv[1]), patience=20)
    if app is None:
        print("the program is not on the accessibility bus", file=sys.stderr)
        return 1
    found, counted = [], [0]
    for window in app:
        if window is not None:
            read(window, [], found, counted)
    for line in found:
        print(line)
    print(f"controls read: {counted[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
