#!/usr/bin/env python3
"""The web build played in headless Chromium at a phone's 1080 x 1920 device pixels.

A QA script (the page's ?script= parameter, the same commands as --script) presses PLAY and
reads labels; the test drags the shooter with touch events on the canvas, waits for the run to
end, then reloads the page and reads the banked total back from the browser's storage. The
save taken out of the page must open with the native savetool.

Last, one run recorded by the native game is played again in the page: both builds must end it
with the same scores, lengths and save hash.

usage: browser_test.py BUILD_WEB_BIN SAVETOOL BLOCKSHOT OUT_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402
import png  # noqa: E402

# The run: the main screen, the bank before, PLAY, the score early and late, the end screen,
# then the bank after. The test's drags come in the first seconds; the run ends well inside the
# long wait.
RUN_SCRIPT = """\
print UIMainPanel/Game
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
click UIAttributePanel/Panel/Close
wait 1
click UIMainPanel/Game
wait 0.5
print UIGamePanel/Score
wait 6
print UIGamePanel/Score
wait 60
print UIEndPanel/Panel/Score
wait 2
click UIEndPanel/Panel/Main
wait 1
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
"""
RELOAD_SCRIPT = """\
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def serve(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "..", "serve.py"), folder, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def label(browser, path, after=0):
    """The text of the first "path = ..." line the QA script printed from console line `after`
    on, and the index past it."""
    line, past = browser.wait_for_console(path + " = ", after)
    return line.split(" = ", 1)[1], past


def number(text):
    check(re.fullmatch(r"\d+", text) is not None, f"not a whole number: {text!r}")
    return int(text)


def shot(browser, out_dir, name):
    """A full-size screenshot for people, and a small one checked for content."""
    full = os.path.join(out_dir, name + ".png")
    browser.screenshot(full)
    small = os.path.join(out_dir, name + "-small.png")
    browser.screenshot(small, scale=0.25)
    colours = png.distinct_colours(small, step=3)
    os.remove(small)
    check(len(colours) > 40, f"{name}: the screenshot is nearly blank ({len(colours)} colours)")
    return full


def page_url(base, script, seed):
    return base + "?" + urllib.parse.urlencode({"seed": seed, "date": "2024-06-01", "script": script})


# What a replay's end reports; both builds must print the same.
SUMMARY_KEYS = ("run scores: ", "run lengths (s): ", "banked totals: ", "save hash: ")


def summary(lines):
    found = {}
    for line in lines:
        for key in SUMMARY_KEYS:
            if line.startswith(key):
                found[key] = line
    return found


def cross_build_replay(browser, base, bin_dir, blockshot):
    """Records an autoplayed run natively, replays it natively and in the page; returns the
    native summary after checking the page's is the same."""
    work = tempfile.mkdtemp(prefix="blockshot-cross-")
    try:
        recording = os.path.join(work, "cross.replay")
        recorded = subprocess.run([blockshot, "--headless", "--autoplay", "--runs", "1", "--seed", "31",
                                   "--date", "2024-06-01", "--data-dir", os.path.join(work, "data"),
                                   "--record", recording], capture_output=True, text=True)
        check(recorded.returncode == 0, f"the native game did not record a run: {recorded.stderr.strip()}")
        native = subprocess.run([blockshot, "--headless", "--replay", recording], capture_output=True, text=True)
        check(native.returncode == 0, f"the native replay failed: {native.stderr.strip()}")
        expected = summary(native.stdout.splitlines())
        check(len(expected) == len(SUMMARY_KEYS), f"the native replay printed no summary:\n{native.stdout}")

        served = os.path.join(bin_dir, "qa")
        os.makedirs(served, exist_ok=True)
        shutil.copy(recording, os.path.join(served, "cross.replay"))
        before = len(browser.console)
        browser.open(base + "?" + urllib.parse.urlencode({"replay": "qa/cross.replay", "headless": 1}))
        _, past = browser.wait_for_console("replay: ", before, fail_on=None)
        page = summary(browser.console[before:past])
        check(browser.console[past - 1] == "replay: ended as the recording did",
              f"the page's replay: {browser.console[past - 1]}")
        for key in SUMMARY_KEYS:
            check(page.get(key) == expected[key], f"the builds differ: native {expected[key]!r}, page {page.get(key)!r}")
        return expected
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(os.path.join(bin_dir, "qa"), ignore_errors=True)


def main():
    bin_dir, savetool, blockshot, out_dir = sys.argv[1:5]
    os.makedirs(out_dir, exist_ok=True)
    server, base = serve(bin_dir)
    try:
        with Browser(width=540, height=960, scale=2) as browser:
            browser.open(page_url(base, RUN_SCRIPT, 1))
            main_screen, seen = label(browser, "UIMainPanel/Game")
            check(main_screen == "active", "the main screen did not come up")
            check(browser.evaluate("Module.canvas.width") == 1080 and browser.evaluate("Module.canvas.height") == 1920,
                  "the canvas is not 1080 x 1920 device pixels")
            shot(browser, out_dir, "main")
            banked, seen = label(browser, "UIAttributePanel/Panel/Score", seen)
            banked_before = number(banked)

            start, seen = label(browser, "UIGamePanel/Score", seen)
            check(number(start) == 0, f"a new run starts at score {start}")
            # A finger drags the shooter right, then to the far left, where it stays in the
            # blocks' way: a shooter left in a column the rows keep free would never die.
            for x0, x1 in ((270, 420), (420, 60)):
                browser.drag(x0, 800, x1, 800)
            shot(browser, out_dir, "run")
            later, seen = label(browser, "UIGamePanel/Score", seen)
            check(number(later) > 0, "the score did not change during the run")

            final_text, seen = label(browser, "UIEndPanel/Panel/Score", seen)
            final = number(final_text)
            check(final > 0, "the run ended with no score")
            shot(browser, out_dir, "end")
            banked_after = number(label(browser, "UIAttributePanel/Panel/Score", seen)[0])
            check(banked_after > banked_before, f"the bank did not grow: {banked_before} then {banked_after}")

            # The save went to IndexedDB: a fresh page load must find the same bank.
            browser.open(page_url(base, RELOAD_SCRIPT, 2))
            reloaded = number(label(browser, "UIAttributePanel/Panel/Score")[0])
            check(reloaded == banked_after, f"after a reload the bank is {reloaded}, not {banked_after}")

            sealed = browser.evaluate("new TextDecoder().decode(Module.FS.readFile('/data/GameInfo.txt'))")
            with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
                f.write(sealed)
            decoded = subprocess.run([savetool, "decode", f.name], capture_output=True, text=True)
            os.remove(f.name)
            check(decoded.returncode == 0, f"savetool cannot open the page's save: {decoded.stderr.strip()}")
            json.loads(decoded.stdout)

            same = cross_build_replay(browser, base, bin_dir, blockshot)
            print(f"browser test: a native run replayed in the page ends alike ({same['run scores: ']}, "
                  f"{same['save hash: ']})")
            print(f"browser test: main screen, run (score {later} after the drags), end screen (score {final}), "
                  f"bank {banked_before} -> {banked_after}, kept over a reload; screenshots in {out_dir}")
    except (Failure, BrowserError) as failure:
        print(f"browser test: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
