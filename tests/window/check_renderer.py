#!/usr/bin/env python3
"""The window's renderer on an X server without a GPU (Xvfb, whose OpenGL is Mesa's CPU
rasterizer), as a player's first and later launches get it:
  - a first launch shows its first frame in SDL's software renderer before the GPU probe has
    answered, and keeps the probe's verdict for the display;
  - a later launch on the same display starts with the kept verdict and runs no probe (it is
    told Mesa has a GPU now, which a probe would believe);
  - on a display not seen before where the probe finds a GPU (Mesa told to call itself one),
    the window moves to the accelerated renderer and shows the same picture as the software
    one, within the filtering of the two.

Usage: check_renderer.py BLOCKSHOT [SHOTS_DIR]. With SHOTS_DIR, the window's pictures are
written there as PPM. Exits 77 (skipped) when Xvfb or xwd is not installed."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from xserver import start_xvfb

TOOLS = ["Xvfb", "xwd"]
WIDTH, HEIGHT = 360, 640  # the window fills the screen: a capture of the screen is the window's
FAKE_GPU = "Test GPU"
# A bound on every launch, in frames (60 a second): far longer than any wait below.
FRAMES = 3600
WAIT_SECONDS = 60


class Display:
    """One X server, as big as the window."""

    def __init__(self):
        self.server, self.name = start_xvfb(WIDTH, HEIGHT)

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0", **extra)
        env.pop("SDL_VIDEODRIVER", None)
        return env

    def capture(self):
        """The screen's pixels as rows of RGB bytes, from xwd's ZPixmap of a 24-bit screen."""
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True, check=True).stdout
        fields = struct.unpack(">25I", data[:100])
        header_size, bits_per_pixel, bytes_per_line, ncolors = fields[0], fields[11], fields[12], fields[19]
        byte_order, width, height = fields[7], fields[4], fields[5]
        if bits_per_pixel != 32 or byte_order != 0:
            raise RuntimeError(f"xwd gave {bits_per_pixel} bits per pixel, byte order {byte_order}")
        pixels = data[header_size + 12 * ncolors:]
        rgb = bytearray()
        for y in range(height):
            row = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
            out = bytearray(3 * width)
            out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
            rgb += out
        return bytes(rgb)

    def close(self):
        self.server.terminate()
        self.server.wait()


class Launch:
    """The game in its window on `display`, its log read as it goes."""

    def __init__(self, game, display, data, **env):
        self.log = os.path.join(data, "blockshot.log")
        if os.path.exists(self.log):
            os.remove(self.log)  # the lines to wait for are this launch's
        self.process = subprocess.Popen(
            [game, "--windowed", "--window", f"{WIDTH}x{HEIGHT}", "--frames", str(FRAMES), "--seed", "7",
             "--date", "2024-06-15", "--data-dir", data],
            env=display.env(**env), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def lines(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as f:
            return [line.rstrip("\n").split("  ", 1)[-1] for line in f]

    def wait_for(self, test, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            lines = self.lines()
            if test(lines):
                return lines
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError(f"the log never showed {what}: {self.lines()}")

    def wait_for_line(self, prefix):
        return self.wait_for(lambda lines: any(line.startswith(prefix) for line in lines), f"'{prefix}'")

    def stop(self):
        """As a desktop logout would: the game saves its settings on the way out."""
        self.process.terminate()
        _, errors = self.process.communicate(timeout=60)
        if self.process.returncode != 0:
            raise RuntimeError(f"the game failed ({self.process.returncode}): {errors}")


def renderer_lines(lines):
    return [line for line in lines if line.startswith("renderer: ")]


def kept_renderer(data):
    with open(os.path.join(data, "settings.json")) as f:
        return json.load(f).get("renderer")


def settled_capture(display, matches=None):
    """The window once two captures in a row agree (the main screen stands still) and, when
    given, `matches` accepts it."""
    last = None
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        now = display.capture()
        if now == last and (matches is None or matches(now)):
            return now
        last = now
        time.sleep(0.1)
    return last


def difference(a, b):
    """The share of pixels that differ by more than a filter's rounding, and the largest
    difference of any channel."""
    far = 0
    largest = 0
    for i in range(0, len(a), 3):
        d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
        largest = max(largest, d)
        far += d > 24
    return far / (len(a) // 3), largest


def alike(a, b):
    share, _ = difference(a, b)
    return share < 0.01


def save(shots, name, rgb):
    if shots:
        with open(os.path.join(shots, name + ".ppm"), "wb") as f:
            f.write(f"P6\n{WIDTH} {HEIGHT}\n255\n".encode() + rgb)


def check(game, shots):
    failures = []
    first = Display()
    other = Display()
    try:
        with tempfile.TemporaryDirectory() as data:
            # A first launch: the first frame in software, then the probe's answer.
            launch = Launch(game, first, data)
            try:
                lines = launch.wait_for(lambda lines: len(renderer_lines(lines)) >= 2, "the probe's answer")
                software = settled_capture(first)
            finally:
                launch.stop()
            order = [line for line in lines if line.startswith("renderer: ") or line == "first frame shown"]
            print("first launch: " + " | ".join(order))
            if order[:2] != ["renderer: software (until the GPU probe has answered)", "first frame shown"] or len(order) < 3:
                failures.append(f"first launch: not shown in software before the probe's answer: {order}")
            verdict = kept_renderer(data)
            print(f"kept: {verdict}")
            if not verdict or verdict.get("kind") != "software" or first.name not in verdict.get("display", ""):
                failures.append(f"first launch: the verdict kept is {verdict}")
            save(shots, "software", software)

            # The same display again, with Mesa now calling itself a GPU: no probe asks it.
            launch = Launch(game, first, data, force_gl_renderer=FAKE_GPU)
            try:
                launch.wait_for_line("first frame shown")
                again = settled_capture(first)
            finally:
                launch.stop()
            kept = renderer_lines(launch.lines())
            print("known display: " + " | ".join(kept))
            if kept != ["renderer: software (as found on an earlier launch on this display)"]:
                failures.append(f"known display: {kept}")
            if again != software:
                failures.append("known display: the window differs from the first launch's")

            # A display not seen before, whose probe finds a GPU: the window moves to it.
            launch = Launch(game, other, data, force_gl_renderer=FAKE_GPU)
            try:
                lines = launch.wait_for(lambda lines: len(renderer_lines(lines)) >= 2, "the probe's answer")
                answer = renderer_lines(lines)[1]
                if answer.startswith("renderer: gpu (OpenGL on " + FAKE_GPU):
                    switched = settled_capture(other, lambda rgb: alike(rgb, software))
                else:
                    switched = None
            finally:
                launch.stop()
            print(f"new display: {renderer_lines(launch.lines())}")
            if switched is None:
                print(f"skipped the switch: this X server's OpenGL is not Mesa's ({answer})")
            else:
                save(shots, "switched", switched)
                share, largest = difference(switched, software)
                print(f"switched: {share:.4%} of pixels differ by more than 24, at most by {largest}")
                if not alike(switched, software):
                    failures.append(f"after the switch the window differs from the software one in {share:.2%} of its pixels")
                verdict = kept_renderer(data)
                if not verdict or verdict.get("kind") != "gpu" or other.name not in verdict.get("display", ""):
                    failures.append(f"new display: the verdict kept is {verdict}")
    finally:
        first.close()
        other.close()
    return failures


def main():
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return 77
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    failures = check(sys.argv[1], shots)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
