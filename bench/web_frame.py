#!/usr/bin/env python3
"""Frames per second and milliseconds per frame of a busy field: the web build in headless
Chromium (WebGL on SwiftShader, the CPU), the browser's floor (bench/web/floor.html: one
full-screen textured quad a frame, in the same Chromium and canvas), and the native build's
software renderer on the same machine, the game playing itself (autoplay) at 1080 x 1920.
Prints the ratios: the game's frame rate to the floor's (goal: at least 0.5) and the web
frame's time to the native one's.

usage: bench/web_frame.py [BUILD_WEB_BIN [NATIVE_BINARY [SECONDS]]]
Chromium's frame-rate cap is lifted, so a fast frame is not reported as 60 fps.
"""
import os
import subprocess
import sys
import time
import urllib.parse

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "test"))
from browser import Browser  # noqa: E402

WARM_UP = 12  # seconds of play before measuring: rows on the field, caches full

COUNT_FRAMES = """new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  function frame() {
    frames++;
    if (performance.now() - start < %d) requestAnimationFrame(frame);
    else resolve([frames, performance.now() - start]);
  }
  requestAnimationFrame(frame);
})"""


FLOOR_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web", "floor.html")


def wait_for(browser, expression, what):
    deadline = time.monotonic() + 60
    while not browser.evaluate(expression):
        if time.monotonic() > deadline:
            raise SystemExit(f"{what} did not start")
        time.sleep(0.2)


def web(bin_dir, seconds):
    """The game's frames, then the floor page's, in one Chromium: (fps, ms) for each."""
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "serve.py"),
                               bin_dir, "--port", "0"], stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().strip()
    try:
        with Browser(extra_flags=("--disable-frame-rate-limit", "--disable-gpu-vsync")) as browser:
            browser.open(base + "?" + urllib.parse.urlencode({"seed": 1, "autoplay": 1}))
            wait_for(browser, "typeof Module !== 'undefined' && !!Module.dataReady", "the game's page")
            time.sleep(WARM_UP)
            frames, ms = browser.evaluate(COUNT_FRAMES % (seconds * 1000))
            game = (frames / (ms / 1000.0), ms / frames)
            browser.open("file://" + FLOOR_PAGE)
            wait_for(browser, "!!window.floorReady", "the floor page")
            time.sleep(2)
            frames, ms = browser.evaluate(COUNT_FRAMES % (seconds * 1000))
            floor = (frames / (ms / 1000.0), ms / frames)
    finally:
        server.terminate()
        server.wait()
    return game, floor


def native(binary, seconds):
    """Milliseconds per frame from two runs of different length, so start-up cancels out."""
    def run(frames):
        start = time.monotonic()
        subprocess.run([binary, "--headless", "--autoplay", "--render", "--seed", "1", "--frames", str(frames)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
        return time.monotonic() - start
    short, long_ = WARM_UP * 60, (WARM_UP + seconds) * 60
    ms = (run(long_) - run(short)) * 1000.0 / (long_ - short)
    return 1000.0 / ms, ms


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web", "bin")
    binary = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "build", "bin", "blockshot")
    seconds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    (web_fps, web_ms), (floor_fps, floor_ms) = web(bin_dir, seconds)
    native_fps, native_ms = native(binary, seconds)
    print(f"web (Chromium, SwiftShader WebGL): {web_fps:6.1f} fps  {web_ms:6.2f} ms/frame")
    print(f"one-quad floor page, same browser: {floor_fps:6.1f} fps  {floor_ms:6.2f} ms/frame")
    print(f"native (software renderer):        {native_fps:6.1f} fps  {native_ms:6.2f} ms/frame")
    ratio = web_fps / floor_fps
    print(f"game / floor frame rate: {ratio:.2f} (goal >= 0.5: {'met' if ratio >= 0.5 else 'NOT met'})")
    print(f"web / native time per frame: {web_ms / native_ms:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
