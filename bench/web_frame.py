#!/usr/bin/env python3
"""Frames of a busy field in headless Chromium (WebGL on SwiftShader, the CPU), every page of a
round in one browser, in turn, several rounds:
  game        the web build's busy field (autoplay), on the renderer the page picks itself
  game-webgl  the same with ?renderer=webgl
  floor       bench/web/floor.html: one full-screen textured WebGL quad a frame, same canvas
  phaser, pixi  the shared busy scene of the peer frameworks (with --peers DIR: the peers'
              folder; their libraries come from npm into ~/.cache/blockshot-web/peers)
and the native build's software renderer on the same machine, at 1080 x 1920. Chromium's
frame-rate cap is lifted, so a fast frame is not reported as 60 fps.

Per page: frames per second and milliseconds per frame (wall), and the CPU every process of
the browser spent per frame (page, GPU, compositor: what SwiftShader's drawing costs shows
there). Per round the ratios are taken within that round, then their median and range are
printed: game / floor frame rate (goal at least 0.5), and how many times less time per frame
the game's default path needs than each peer (goal at least 3).

usage: bench/web_frame.py [--rounds N] [--seconds S] [--peers DIR] [BUILD_WEB_BIN [NATIVE_BINARY]]
"""
import argparse
import contextlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web", "test"))
from browser import Browser, BrowserError  # noqa: E402

WARM_UP = 12  # seconds of play before measuring: rows on the field, caches full
FLOOR_PAGE = os.path.join(HERE, "web", "floor.html")
BROWSER_FLAGS = ("--disable-frame-rate-limit", "--disable-gpu-vsync")
PEER_LIBRARIES = {"phaser": ("phaser@3.90.0", "phaser/dist/phaser.min.js"),
                  "pixi": ("pixi.js@8.23.0", "pixi.js/dist/pixi.min.js")}
PEER_CACHE = os.path.expanduser("~/.cache/blockshot-web/peers")

# Each page's own count of frames drawn, read at both ends of the measured time.
FRAME_COUNT = {"game": "Browser.mainLoop.currentFrameNumber", "floor": "window.floorFrames", "peer": "window.bench.frames"}


def wait_for(browser, expression, what):
    # A page busy starting up on a loaded machine may not answer at once.
    deadline = time.monotonic() + 180
    while True:
        try:
            if browser.evaluate(expression):
                return
        except BrowserError:
            pass
        if time.monotonic() > deadline:
            raise SystemExit(f"{what} did not start")
        time.sleep(0.2)


@contextlib.contextmanager
def served(folder):
    """A folder served on this machine; yields the address serve.py prints for it."""
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "web", "serve.py"), folder, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        yield server.stdout.readline().strip()
    finally:
        server.terminate()
        server.wait()


def game_page_ready(browser):
    wait_for(browser, "typeof Module !== 'undefined' && !!Module.dataReady", "the game's page")


def browser_cpu_seconds(browser):
    """User + system CPU of the browser and every process under it, in seconds."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
    ticks, todo = 0, [browser.pid]
    with open(f"/proc/{browser.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
        ticks += int(fields[11]) + int(fields[12])
    while todo:
        for pid, own in children.get(todo.pop(), ()):
            ticks += own
            todo.append(pid)
    return ticks / os.sysconf("SC_CLK_TCK")


def measure(browser, counter, seconds):
    """(frames per second, wall ms per frame, CPU ms per frame) of the page shown."""
    ask = f"[{counter}, performance.now()]"
    cpu = browser_cpu_seconds(browser)
    frames, start = browser.evaluate(ask)
    time.sleep(seconds)
    frames_end, end = browser.evaluate(ask)
    cpu = browser_cpu_seconds(browser) - cpu
    frames = frames_end - frames
    ms = end - start
    return frames / (ms / 1000.0), ms / frames, cpu * 1000.0 / frames


def peer_folder(peers, into):
    """The peers' folder copied into `into`, with the frameworks' scripts beside their pages."""
    for name, (package, _) in PEER_LIBRARIES.items():
        if not os.path.isfile(os.path.join(PEER_CACHE, "node_modules", PEER_LIBRARIES[name][1])):
            os.makedirs(PEER_CACHE, exist_ok=True)
            subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", PEER_CACHE, package],
                           check=True, stdout=subprocess.DEVNULL)
    shutil.copytree(peers, into, dirs_exist_ok=True)
    for name, (_, script) in PEER_LIBRARIES.items():
        target = os.path.join(into, "web", name)
        os.chmod(target, 0o755)
        shutil.copy(os.path.join(PEER_CACHE, "node_modules", script), target)
    return into


def pages(game_base, peers_base):
    """(name, address, readiness expression, frame counter, warm-up seconds) of each page, in turn."""
    query = {"seed": 1, "autoplay": 1}
    ready_game = "typeof Module !== 'undefined' && !!Module.dataReady"
    listed = [("game", game_base + "?" + urllib.parse.urlencode(query), ready_game, FRAME_COUNT["game"], WARM_UP),
              ("game-webgl", game_base + "?" + urllib.parse.urlencode({**query, "renderer": "webgl"}), ready_game,
               FRAME_COUNT["game"], WARM_UP),
              ("floor", "file://" + FLOOR_PAGE, "!!window.floorReady", FRAME_COUNT["floor"], 2)]
    if peers_base:
        for name in PEER_LIBRARIES:
            listed.append((name, f"{peers_base}web/{name}/index.html", "!!window.bench && window.bench.frames > 60",
                           FRAME_COUNT["peer"], 3))
    return listed


def native(binary, seconds):
    """Milliseconds per frame from two runs of different length, so start-up cancels out."""
    def run(frames):
        start = time.monotonic()
        subprocess.run([binary, "--headless", "--autoplay", "--render", "--seed", "1", "--frames", str(frames)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
        return time.monotonic() - start
    short, long_ = WARM_UP * 60, (WARM_UP + seconds) * 60
    return (run(long_) - run(short)) * 1000.0 / (long_ - short)


def spread(values):
    return f"{statistics.median(values):7.2f} ({min(values):.2f}-{max(values):.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", nargs="?", default=os.path.join(HERE, "..", "build-web", "bin"))
    parser.add_argument("native", nargs="?", default=os.path.join(HERE, "..", "build", "bin", "blockshot"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=6, help="measured per page and round")
    parser.add_argument("--peers", help="the shared peers' folder (web/phaser, web/pixi, common/assets)")
    args = parser.parse_args()

    results = {}  # page -> [(fps, ms, cpu ms)] per round
    native_ms = []
    with contextlib.ExitStack() as stack:
        game_base = stack.enter_context(served(args.bin_dir))
        peers_base = None
        if args.peers:
            folder = peer_folder(args.peers, stack.enter_context(tempfile.TemporaryDirectory(prefix="blockshot-peers-")))
            peers_base = stack.enter_context(served(folder)).rsplit("/", 1)[0] + "/"
        for round_ in range(args.rounds):
            # A browser of its own each round: after the peers' pages this Chromium sometimes
            # never starts another page.
            with Browser(extra_flags=BROWSER_FLAGS) as browser:
                for name, address, ready, counter, warm_up in pages(game_base, peers_base):
                    browser.open(address)
                    wait_for(browser, ready, name)
                    time.sleep(warm_up)
                    results.setdefault(name, []).append(measure(browser, counter, args.seconds))
                    fps, ms, cpu = results[name][-1]
                    print(f"round {round_ + 1} {name:11s} {fps:7.1f} fps {ms:7.2f} ms/frame {cpu:7.2f} ms CPU/frame", flush=True)
            native_ms.append(native(args.native, args.seconds))
            print(f"round {round_ + 1} native      {native_ms[-1]:7.2f} ms/frame", flush=True)

    print("\nmedian (range) over", args.rounds, "rounds")
    for name, rows in results.items():
        print(f"  {name:11s} fps {spread([r[0] for r in rows])}  ms/frame {spread([r[1] for r in rows])}"
              f"  CPU ms/frame {spread([r[2] for r in rows])}")
    print(f"  {'native':11s} ms/frame {spread(native_ms)}")

    def ratio(label, numerator, denominator, index, goal=None):
        values = [a[index] / b[index] for a, b in zip(results[numerator], results[denominator])]
        verdict = f"  goal >= {goal}: {'met' if statistics.median(values) >= goal else 'NOT met'}" if goal else ""
        print(f"  {label:44s} {spread(values)}{verdict}")
    print("ratios, each within its round")
    ratio("game / floor frame rate", "game", "floor", 0, 0.5)
    ratio("game-webgl / floor frame rate", "game-webgl", "floor", 0)
    ratio("game-webgl / game time per frame", "game-webgl", "game", 1)
    ratio("game-webgl / game CPU per frame", "game-webgl", "game", 2)
    for peer in PEER_LIBRARIES:
        if peer in results:
            ratio(f"{peer} / game time per frame (times ahead)", peer, "game", 1, 3)
            ratio(f"{peer} / game CPU per frame", peer, "game", 2)
    values = [r[1] / n for r, n in zip(results["game"], native_ms)]
    print(f"  {'game / native time per frame':44s} {spread(values)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
