#!/usr/bin/python3
"""What a screen reader is shown of the running tavrin window, through AT-SPI: the window as a
frame with its title, the input box with its name and description, the main pane by name, the
shown buttons by caption, and neither the counter pane nor the chat pane (no one can see them).
Exits 1 with what differs."""
import sys
import time

import pyatspi

TITLE = "Tavrin  V1.2.52"

# Role and name of every child of the window that is on the screen at start-up (word lookup).
EXPECTED_SHOWN = sorted([
    ("filler", "查询结果网页"),
    ("text", "查询内容"),
    ("combo box", "单词查询"),
    ("push button", "与我联系"),
    ("push button", "百度 F1"), ("push button", "谷歌 F2"), ("push button", "有道 F3"),
    ("push button", "金山 F4"), ("push button", "译典通F5"), ("push button", "海词 F6"),
    ("push button", "沪江 F7"), ("push button", "金桥 F8"), ("push button", "词博 F9"),
    ("push button", "剑桥F10"), ("push button", "句库F11"), ("push button", "CNKI*F12"),
])
DESCRIPTIONS = {
    "查询内容": "输入要查询的单词、短语或网址，然后按回车键、按 F1 至 F12 或点击网站按钮",
    "单词查询": "查询模式",
}


def window_frame(timeout):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for top in app:
                # Laid out and filled: the buttons are there.
                if top is not None and TITLE in (top.name or "") and top.childCount > 10:
                    return top
        time.sleep(0.2)
    return None


def main():
    frame = window_frame(30)
    if frame is None:
        print("no window titled %r on the accessibility bus" % TITLE)
        return 1
    failures = []
    if frame.getRoleName() != "frame":
        failures.append("window role: %r, not 'frame'" % frame.getRoleName())

    # The counter and chat panes are shown widgets too: exposed, they would be listed here.
    shown = [c for c in frame if c is not None and c.getState().contains(pyatspi.STATE_SHOWING)]
    got = sorted((c.getRoleName(), c.name) for c in shown)
    if got != EXPECTED_SHOWN:
        failures.append("shown children differ:\n  got      %s\n  expected %s" % (got, EXPECTED_SHOWN))
    for c in shown:
        if not c.name:
            failures.append("a %s without a name" % c.getRoleName())
        if c.name in DESCRIPTIONS and c.description != DESCRIPTIONS[c.name]:
            failures.append("description of %s: %r" % (c.name, c.description))

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
