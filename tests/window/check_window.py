#!/usr/bin/env python3
"""The game's window on a real X server with a window manager (Xvfb + openbox), as a desktop
player gets it: a first launch opens the largest window whose frame fits the work area, and a
window put somewhere opens there again on the next launch, however often.

Usage: check_window.py BLOCKSHOT [SHOTS_DIR]. With SHOTS_DIR, a picture of the whole screen
at each size is written there. Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is not
installed."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREENS = [(1280, 800), (1366, 768), (1024, 600), (3840, 2160)]
TOOLS = ["Xvfb", "openbox", "xdotool", "xprop"]
ASPECT = 1080 / 1920


class Desktop:
    """One X server of the given size with openbox managing it."""

    def __init__(self, width, height):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start")

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.env, capture_output=True, text=True).stdout

    def work_area(self):
        # _NET_WORKAREA(CARDINAL) = x, y, w, h
        values = self.xprop("-root", "_NET_WORKAREA").split("=")[1].split(",")[:4]
        return [int(v) for v in values]

    def close(self):
        for process in (self.wm, self.server):
            process.terminate()
            process.wait()


def frame_of(desktop):
    """The game window's frame extents (left, right, top, bottom), read while it runs."""
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Blockshot$"], env=desktop.env,
                           capture_output=True, text=True, timeout=30).stdout.split()
    window = found[0]
    for _ in range(100):
        text = desktop.xprop("-id", window, "_NET_FRAME_EXTENTS")
        if "=" in text:
            return [int(v) for v in text.split("=")[1].split(",")]
        time.sleep(0.05)
    raise RuntimeError("the window has no frame")


def launch(game, desktop, data, shot=None):
    """Plays a second of the game in a window; its frame extents and the place it kept."""
    process = subprocess.Popen([game, "--data-dir", data, "--frames", "60"], env=desktop.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        frame = frame_of(desktop)
        if shot:
            time.sleep(0.4)
            picture = subprocess.run(["xwd", "-root", "-silent"], env=desktop.env, capture_output=True).stdout
            pnm = subprocess.run(["xwdtopnm"], input=picture, capture_output=True).stdout
            with open(shot, "wb") as out:
                out.write(subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout)
    finally:
        _, errors = process.communicate(timeout=60)
    if process.returncode != 0:
        raise RuntimeError(f"the game failed ({process.returncode}): {errors}")
    with open(os.path.join(data, "settings.json")) as f:
        return frame, json.load(f)["window"]


def check_sizes(game, shots):
    failures = []
    for width, height in SCREENS:
        desktop = Desktop(width, height)
        try:
            with tempfile.TemporaryDirectory() as data:
                shot = os.path.join(shots, f"window-{width}x{height}.png") if shots else None
                (left, right, top, bottom), place = launch(game, desktop, data, shot)
                area_x, area_y, area_w, area_h = desktop.work_area()
                outer = (place["x"] - left, place["y"] - top, place["width"] + left + right, place["height"] + top + bottom)
                name = f"{width}x{height}: window {place['width']}x{place['height']} at {place['x']},{place['y']}, frame {outer}"
                print(name)
                if outer[0] < area_x or outer[1] < area_y or outer[0] + outer[2] > area_x + area_w or outer[1] + outer[3] > area_y + area_h:
                    failures.append(name + ": the frame is not inside the work area")
                if abs(place["width"] - place["height"] * ASPECT) > 1.0:
                    failures.append(name + ": not the screen's shape")
                if area_h - outer[3] > 1 and area_w - outer[2] > 1:
                    failures.append(name + ": a larger window would fit")
        finally:
            desktop.close()
    return failures


def check_no_creep(game):
    failures = []
    desktop = Desktop(1280, 800)
    try:
        with tempfile.TemporaryDirectory() as data:
            with open(os.path.join(data, "settings.json"), "w") as f:
                json.dump({"window": {"x": 201, "y": 170, "width": 360, "height": 640}}, f)
            for launch_number in range(1, 4):
                _, place = launch(game, desktop, data)
                print(f"launch {launch_number}: window at {place['x']},{place['y']}")
                if (place["x"], place["y"], place["width"], place["height"]) != (201, 170, 360, 640):
                    failures.append(f"launch {launch_number}: the window moved to {place}")
    finally:
        desktop.close()
    return failures


def main():
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return 77
    game = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    failures = check_no_creep(game) + check_sizes(game, shots)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
