#!/usr/bin/env python3
"""Plays tests/scenes/frontend_path.json in the real window, under Xvfb, with xdotool.

    python3 tests/scenes/window_path.py [--display :77] [--out DIR] [--stretch 2.5]

Starts build/bin/riftguard (its start scene) on a fresh data folder in DIR, waits until the
menu takes input, then sends every event of the script at its frame's time (stretched, so
that a slow frame never lets an event overtake the loading of a scene), pressing F12 for a
screenshot at the moments listed in SHOTS. The slot file is left in DIR/data for a look.
Needs Xvfb running on the display (Xvfb :77 -screen 0 1280x720x24) and xdotool.
"""
import argparse
import json
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEIGHT = 720
# Frame of the script -> what the screenshot shows.
SHOTS = {200: "menu", 262: "shop", 288: "weapon-info", 345: "inventory", 440: "level-list"}


def xdo(display, *args):
    subprocess.run(["xdotool", *args], check=True, env={**os.environ, "DISPLAY": display})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--display", default=":77")
    ap.add_argument("--out", default="/tmp/riftguard-window-path")
    ap.add_argument("--stretch", type=float, default=2.5)
    a = ap.parse_args()
    events = json.load(open(os.path.join(ROOT, "tests/scenes/frontend_path.json")))["events"]
    data, shots = os.path.join(a.out, "data"), os.path.join(a.out, "shots")
    subprocess.run(["rm", "-rf", a.out], check=True)
    os.makedirs(shots)
    env = {**os.environ, "DISPLAY": a.display, "SDL_AUDIODRIVER": os.environ.get("SDL_AUDIODRIVER", "dummy")}
    game = subprocess.Popen([os.path.join(ROOT, "build/bin/riftguard"), "--data-dir", data, "--screenshot-dir",
                             shots, "--report-menu-ready"], env=env, stdout=subprocess.PIPE, text=True)
    line = game.stdout.readline()
    print(line.strip())
    if "menu takes input" not in line:
        game.kill()
        sys.exit("the menu never took input")
    start = time.monotonic() - 2 / 60  # the menu is ready after the game's second frame
    pending = sorted([(e["frame"], 0, e) for e in events] + [(f, 1, n) for f, n in SHOTS.items()],
                     key=lambda x: (x[0], x[1]))
    for frame, kind, e in pending:
        wait = start + frame / 60 * a.stretch - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        if kind == 1:
            xdo(a.display, "key", "F12")
            print("screenshot:", e)
        elif "pointer" in e:
            xdo(a.display, "mousemove", str(e["x"]), str(HEIGHT - e["y"]))
            xdo(a.display, "mousedown" if e["pointer"] == "down" else "mouseup", "1")
        elif "text" in e:
            xdo(a.display, "type", "--delay", "30", e["text"])
    time.sleep(2)
    xdo(a.display, "key", "F12")  # in the level
    time.sleep(1)
    game.terminate()  # the window's quit event saves the slot
    game.wait(timeout=10)
    print("slot and settings in", data, "- screenshots in", shots)


if __name__ == "__main__":
    main()
