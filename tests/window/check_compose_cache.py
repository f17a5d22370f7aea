#!/usr/bin/env python3
"""A player's launch keeps X's parsed Compose table in the game's cache folder
(~/.cache/blockshot/compose), so the next launch reads it instead of parsing the table again,
and a folder the player named in XCOMPOSECACHE is used instead. X keeps no such table for
root: run as root, the check plays the player as the user "nobody".

Usage: check_compose_cache.py BLOCKSHOT. Exits 77 (skipped) when Xvfb is missing, or when run
as root and "nobody" cannot run the game (a build under a folder only root can enter)."""
import os
import shutil
import subprocess
import sys
import tempfile

from xserver import start_xvfb

RUNUSER = "/usr/sbin/runuser"


def as_player(command):
    """The command as a user who is not root."""
    if os.geteuid() != 0:
        return command
    return [RUNUSER, "-u", "nobody", "--", *command]


def launch(game, env, data):
    variables = [f"{name}={value}" for name, value in env.items()]
    return subprocess.run(as_player(["/usr/bin/env", "-i", *variables, game, "--data-dir", data, "--frames", "1"]),
                          capture_output=True, text=True, timeout=120)


def main():
    game = sys.argv[1]
    if not shutil.which("Xvfb") or (os.geteuid() == 0 and not os.path.exists(RUNUSER)):
        print("skipped: needs Xvfb, and runuser when run as root")
        return 77
    if subprocess.run(as_player(["test", "-x", game]), capture_output=True).returncode != 0:
        print(f"skipped: the player's user cannot run {game}")
        return 77
    server, display = start_xvfb(640, 480)
    work = tempfile.mkdtemp(prefix="blockshot-compose-")
    try:
        os.chmod(work, 0o777)
        home = os.path.join(work, "home")
        named = os.path.join(work, "named")
        # X takes a cache folder only when it is the player's own.
        for folder in (home, named):
            subprocess.run(as_player(["mkdir", folder]), check=True)
        env = {"PATH": "/usr/bin:/bin", "DISPLAY": display, "SDL_AUDIODRIVER": "dummy", "HOME": home, "LANG": "C.UTF-8",
               "ASAN_OPTIONS": "detect_leaks=0"}
        failures = []
        ours = os.path.join(home, ".cache", "blockshot", "compose")
        run = launch(game, env, os.path.join(work, "data"))
        if run.returncode != 0:
            failures.append(f"the game failed ({run.returncode}): {run.stderr}")
        elif not os.path.isdir(ours) or not os.listdir(ours):
            failures.append(f"no Compose table kept in {ours}")
        kept = sorted(os.listdir(ours)) if os.path.isdir(ours) else []
        run = launch(game, dict(env, XCOMPOSECACHE=named), os.path.join(work, "data"))
        if run.returncode != 0:
            failures.append(f"the game failed ({run.returncode}): {run.stderr}")
        elif not os.listdir(named):
            failures.append(f"the folder named in XCOMPOSECACHE ({named}) was not used")
        if os.path.isdir(ours) and sorted(os.listdir(ours)) != kept:
            failures.append("the game's own folder was written although the player named another")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
