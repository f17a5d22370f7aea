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

from xserver import start_xvfb

SCREENS = [(1280, 800), (1366, 768), (1024, 600), (3840, 2160)]
TOOLS = ["Xvfb", "openbox", "xdotool", "xprop"]
ASPECT = 1080 / 1920


class Desktop:
    """One X server of the given size with openbox managing it."""

    def __init__(self, width, height):
        self.server, self.display = start_xvfb(width, height)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        # A window brings in the X and D-Bus libraries, whose exit-time allocations are theirs
        # to free: the sanitizer build judges leaks in the headless tests instead.
        self.env["ASAN_OPTIONS"] = "detect_leaks=0"
        self.env.pop("SDL_VIDEODRIVER", None)
        # openbox claims the screen early in its startup; a window mapped before that startup
        # was over was seen never to be managed, and SDL waits for its window to be mapped
        # without end, so the game hung in SDL_CreateWindow. openbox runs its --startup
        # command once it is done: that is what is waited for.
        self._scratch = tempfile.TemporaryDirectory(prefix="blockshot-openbox-")
        # On a busy machine openbox now and then gives up at once on a brand-new server: try again.
        for attempt in range(5):
            started = os.path.join(self._scratch.name, f"started-{attempt}")
            self.wm = subprocess.Popen(["openbox", "--startup", "touch " + started], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for _ in range(600):
                if os.path.exists(started) and "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
                    return
                if self.wm.poll() is not None:
                    break
                time.sleep(0.05)
            if self.wm.poll() is None:
                break
            time.sleep(0.2)
        self.close()
        raise RuntimeError(f"openbox did not start on {self.display} (exit {self.wm.returncode}): " + self.wm.stderr.read())

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.env, capture_output=True, text=True).stdout

    def work_area(self):
        # _NET_WORKAREA(CARDINAL) = x, y, w, h
        values = self.xprop("-root", "_NET_WORKAREA").split("=")[1].split(",")[:4]
        return [int(v) for v in values]

    def close(self):
        for process in (self.wm, self.server):
            if process.poll() is None:
                process.terminate()
            process.wait()
        self._scratch.cleanup()


def framed_game_window(desktop):
    """The game's window and its frame extents (left, right, top, bottom) once the window
    manager has framed it. Another window of the same name may come and go first (the GPU
    probe's), so the first one named so is not taken on trust."""
    for _ in range(600):
        found = subprocess.run(["xdotool", "search", "--name", "^Blockshot$"], env=desktop.env,
                               capture_output=True, text=True).stdout.split()
        for window in found:
            text = desktop.xprop("-id", window, "_NET_FRAME_EXTENTS")
            if "=" in text:
                return window, [int(v) for v in text.split("=")[1].split(",")]
        time.sleep(0.05)
    raise RuntimeError("no framed game window")


def wait_for_log(log, text):
    """The game says in its log when it has put its window in place."""
    for _ in range(600):
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                if text in f.read():
                    return
        time.sleep(0.05)
    raise RuntimeError(f"the log never said '{text}'")


def wait_until_settled(desktop, window):
    """The game moves or resizes its window once the frame is known: wait until it stands."""
    last, same = None, 0
    for _ in range(200):
        now = subprocess.run(["xdotool", "getwindowgeometry", window], env=desktop.env, capture_output=True, text=True).stdout
        same = same + 1 if now == last else 0
        if same >= 4:
            return
        last = now
        time.sleep(0.1)
    raise RuntimeError("the window never stood still")


def launch(game, desktop, data, shot=None):
    """Opens the game in a window until it has settled, then stops it as a desktop logout
    would (SIGTERM, which saves like closing the window); its frame and the place it kept."""
    log = os.path.join(data, "blockshot.log")
    if os.path.exists(log):
        os.remove(log)  # the line to wait for is this launch's
    process = subprocess.Popen([game, "--data-dir", data], env=desktop.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        window, frame = framed_game_window(desktop)
        wait_for_log(log, "window: ")
        wait_until_settled(desktop, window)
        if shot:
            picture = subprocess.run(["xwd", "-root", "-silent"], env=desktop.env, capture_output=True).stdout
            pnm = subprocess.run(["xwdtopnm"], input=picture, capture_output=True).stdout
            with open(shot, "wb") as out:
                out.write(subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout)
    finally:
        process.terminate()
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
