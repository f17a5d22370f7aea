"""A board server started for a test, and the few requests a test makes of it."""
import json
import os
import subprocess
import time
import urllib.error
import urllib.request


class Board:
    def __init__(self, server, *args, env=None):
        self.process = subprocess.Popen([server, "--port", "0", *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        line = self.process.stdout.readline()
        if "listening on " not in line:
            self.process.kill()
            raise RuntimeError(f"the server did not start: {line}{self.process.stderr.read()}")
        self.url = line.split("listening on ", 1)[1].strip()

    def post(self, name, replay, raw=None):
        body = raw if raw is not None else json.dumps({"name": name, "replay": replay}).encode()
        request = urllib.request.Request(self.url + "api/daily", data=body, method="POST",
                                         headers={"Content-Type": "application/json"})
        return self._answer(request)

    def get(self, path):
        return self._answer(urllib.request.Request(self.url + path))

    @staticmethod
    def _answer(request):
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def stop(self):
        """Stops the server; returns what it logged."""
        self.process.terminate()
        try:
            _, err = self.process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, err = self.process.communicate()
        return err


def record_try(game, data_dir, day=None):
    """One autoplayed try of today's (or `day`'s) challenge; returns the replay's text."""
    args = [game, "--headless", "--daily", "--autoplay", "--data-dir", data_dir]
    if day:
        args += ["--day", day]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"the game did not play a try: {run.stderr}")
    line = next(l for l in run.stdout.splitlines() if l.startswith("daily: "))
    with open(line.rsplit(" kept in ", 1)[1]) as f:
        return f.read()


def end_mark(replay):
    frames, score = replay.rstrip("\n").rsplit("\n", 1)[1].split()[1:]
    return int(frames), int(score)


def wait_until(condition, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False
