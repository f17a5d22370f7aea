#!/usr/bin/env python3
"""The game's window under a window manager that is slow to show it, as a player meets one
who starts the game while the desktop is still starting: a manager that drops the first map
request shows the window once the game asks again, and under one that never maps it the game
goes on instead of waiting without end, and says so in its log. Either way it plays its
frames and ends by itself.

Usage: check_map_wait.py BLOCKSHOT STUBBORN_WINDOW_MANAGER. Exits 77 (skipped) when Xvfb is
not installed."""
import os
import shutil
import subprocess
import sys
import tempfile

from xserver import start_xvfb

ASKED_AGAIN = "asked again, it did"
GONE_ON = "the game goes on, and the window appears once the window manager shows it"
# The game's own patience is 2 s, then 2 s more: a launch of 30 frames ends well within this.
LAUNCH_SECONDS = 60


def log_tail(data, lines=30):
    """The last lines of the game's log, for a launch that went wrong."""
    try:
        with open(os.path.join(data, "blockshot.log"), errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError as error:
        return f"(no log: {error})\n"


def launch(game, manager, drops, data):
    """The game's log after a launch of 30 frames under a manager that drops `drops` map
    requests of each window; fails if the game does not end by itself."""
    server, display = start_xvfb(1280, 800)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    env.pop("SDL_VIDEODRIVER", None)
    wm = subprocess.Popen([manager, str(drops)], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        if wm.stdout.readline().strip() != "ready":
            raise RuntimeError("the window manager did not start: " + wm.stderr.read())
        game_run = subprocess.Popen([game, "--data-dir", data, "--frames", "30"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            _, errors = game_run.communicate(timeout=LAUNCH_SECONDS)
        except subprocess.TimeoutExpired:
            game_run.kill()
            _, errors = game_run.communicate()
            raise RuntimeError(f"the game was still waiting for its window after {LAUNCH_SECONDS} s"
                               f"\n{log_tail(data)}{errors}")
        if game_run.returncode != 0:
            raise RuntimeError(f"the game failed ({game_run.returncode}): {errors}\n{log_tail(data)}")
        with open(os.path.join(data, "blockshot.log"), errors="replace") as f:
            return f.read()
    finally:
        for process in (wm, server):
            process.terminate()
            process.wait()


def main():
    game, manager = sys.argv[1:3]
    if not shutil.which("Xvfb"):
        print("skipped: Xvfb is not installed")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="blockshot-map-wait-") as work:
        log = launch(game, manager, 1, os.path.join(work, "drops-one"))
        if ASKED_AGAIN not in log or GONE_ON in log or "first frame shown" not in log:
            failures.append("a manager that lost the first map request: the game did not ask again and get its window"
                            f"\n{log}")
        log = launch(game, manager, 10 ** 9, os.path.join(work, "never"))
        if GONE_ON not in log or "first frame shown" not in log:
            failures.append(f"a manager that never maps: the game did not go on and say so\n{log}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
