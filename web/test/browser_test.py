#!/usr/bin/env python3
"""The packaged web build played in headless Chromium as phones and a tablet would.

On a 390 x 844 phone at 3x (strict autoplay, touch): the main screen fills the page's own
portrait size; one tap starts the sound; a tap on the pause control stops the run under the
pause overlay and a tap on RESUME lets it go on; the run, steered by touch, is held while the
phone lies sideways and goes on after a tap once upright, while a paused run (and, at 360 x
800, the screen after a run) needs no such tap; the end screen, with every vibration
the game asked for passed to navigator.vibrate; the bank kept in IndexedDB over a reload, and
no second save when a hidden tab shows again. The site is installable, plays with the server
gone, and a new version replaces the kept one. The vibration switch vibrates once when turned
on, never when turned off. Then, with a save whose blocks no shot breaks (so the first row
ends each run) and vibration off, the main screen, a run's first second and the end screen at
360 x 800 x3, 412 x 915 x2.6 with a notch and home indicator's safe-area insets (the game's
screen, the full-screen button and the pause control inside them) and 768 x 1024 x2 (reached
by resizing the page, which starts the game again at the new size); and a browser that
refuses IndexedDB shows the save notice. The renderer: SDL's software one on this Chromium's
SwiftShader WebGL, WebGL with ?renderer=webgl, and a page without WebGL still plays. The save taken out of the page must open with savetool, and
one run recorded by the native game, played again in the page, must end with the same scores,
lengths and save hash. Last, the page sent by the board's own server plays a daily try, asks
the name in a field of the page (typed by touch), and SUBMIT gets the try verified and listed;
NAME on its end card changes the name in the same field; the page keeps a week of tries.

A QA script (the page's ?script= parameter, the same commands as --script) presses buttons
and prints labels; the test touches the canvas and reads the page's state over DevTools.
The renderers, the refused storage and the daily try play in a second browser beside the
first, from a server of their own, since they share nothing with the first phone's storage.

usage: browser_test.py BUILD_WEB ICONS SAVETOOL BLOCKSHOT OUT_DIR
  BUILD_WEB: the web build folder (bin/ and site/ inside); ICONS: the native assets' Icons/
"""
import concurrent.futures
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402
import png  # noqa: E402

WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# The long run: the bank before, PLAY, the score early, the pause control's place and the
# overlay it opens, the score later, the end screen, then the bank after. The test's taps,
# drags and the sideways hold come in the first seconds.
PAUSE_BUTTON = "UIGamePanel/Hud/Pause"
RESUME_BUTTON = "PauseOverlay/Resume"
RUN_SCRIPT = f"""\
print UIMainPanel/Game
wait 3
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
click UIAttributePanel/Panel/Close
wait 1
click UIMainPanel/Game
wait 0.5
print UIGamePanel/Score
rect {PAUSE_BUTTON}
await PauseOverlay 600
rect {RESUME_BUTTON}
wait 6
print UIGamePanel/Score
await UIEndPanel/Panel 600
wait 1
print UIEndPanel/Panel/Score
wait 2
click UIEndPanel/Panel/Main
wait 1
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
click UIAttributePanel/Panel/Close
"""
# The other screens: the main screen for a moment, then PLAY; the test watches the run's end.
SHORT_SCRIPT = f"""\
print UIMainPanel/Game
wait 2
click UIMainPanel/Game
wait 0.2
rect {PAUSE_BUTTON}
"""
# The vibration switch of the settings list, flipped off and on again: only "on" vibrates.
VIBRATION_ITEM = "UIMainPanel/Settings/Dropdown List/Viewport/Content/Item 1: Vibration"
# (Each print is followed by quiet, so the test counts between the flips.)
VIBRATION_SCRIPT = f"""\
print UIMainPanel/Game
wait 0.5
click UIMainPanel/Settings
wait 0.2
click {VIBRATION_ITEM}
wait 0.5
print UIMainPanel/Game
wait 0.5
click {VIBRATION_ITEM}
wait 0.5
print UIMainPanel/Settings
"""
# Counts what the game asks the phone to vibrate (a headless browser has no motor).
STUB_VIBRATE = """
window.vibrateCalls = [];
Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value(pattern) {
  window.vibrateCalls.push(pattern); return true; } });
"""
# A notch at the top and a home indicator at the bottom, in CSS pixels.
SAFE_AREA = {"top": 47, "bottom": 34, "left": 0, "right": 0}
RELOAD_SCRIPT = """\
click UIMainPanel/Attribute
print UIAttributePanel/Panel/Score
click UIAttributePanel/Panel/Close
"""
NOTICE_SCRIPT = """\
wait 1
print SaveNotice/Panel
print SaveNotice/Panel/Reason
"""
OTHER_SCREENS = ((360, 800, 3), (412, 915, 2.6))
RESIZED_TO = (768, 1024, 2)
# A private window's IndexedDB: every open fails.
REFUSE_STORAGE = """
Object.defineProperty(window, 'indexedDB', { configurable: true, get() {
  return { open() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } };
} });
"""
# A browser without WebGL (turned off, or a GPU it refuses): no canvas gives a WebGL context.
NO_WEBGL = """
const ownGetContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (type, ...options) {
  return /webgl/i.test(type) ? null : ownGetContext.call(this, type, ...options);
};
"""
# The main screen, then a run's first second.
RENDERER_SCRIPT = """\
print UIMainPanel/Game
click UIMainPanel/Game
wait 1
print UIGamePanel/Score
"""
# A tab going to the background and back, in the order a browser tells the page.
HIDE_TAB = """(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, value: true });
  Object.defineProperty(document, 'visibilityState', { configurable: true, value: 'hidden' });
  document.dispatchEvent(new Event('visibilitychange'));
  window.dispatchEvent(new FocusEvent('blur'));
})()"""
SHOW_TAB = """(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, value: false });
  Object.defineProperty(document, 'visibilityState', { configurable: true, value: 'visible' });
  document.dispatchEvent(new Event('visibilitychange'));
  window.dispatchEvent(new FocusEvent('focus'));
})()"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Server:
    """web/serve.py on one port for the whole test, so the origin (and what it keeps) stays."""
    def __init__(self, folder):
        self.folder, self.port, self.process = folder, 0, None

    def start(self):
        self.process = subprocess.Popen([sys.executable, os.path.join(WEB, "serve.py"), self.folder, "--port", str(self.port)],
                                        stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        check(self.url.startswith("http://"), f"serve.py did not start: {self.url!r}")
        self.port = int(urllib.parse.urlparse(self.url).port)
        return self.url

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None


def label(browser, path, after=0, fail_on="blockshot: "):
    """The text of the first "path = ..." line the QA script printed from console line `after`
    on, and the index past it. A line starting with `fail_on` (the game's errors) fails."""
    line, past = browser.wait_for_console(path + " = ", after, fail_on=fail_on)
    return line.split(" = ", 1)[1], past


def number(text):
    check(re.fullmatch(r"\d+", text) is not None, f"not a whole number: {text!r}")
    return int(text)


def shot(browser, out_dir, name, filled=True, game=True):
    """A full-size screenshot for people, and a small one checked for content (`game`: the
    game's own, not the page's overlay). `filled`: the game reaches every edge of the page
    (no letterbox bars of pure black)."""
    full = os.path.join(out_dir, name + ".png")
    browser.screenshot(full)
    small = os.path.join(out_dir, name + "-small.png")
    browser.screenshot(small, scale=0.25)
    colours = png.distinct_colours(small, step=3)
    width, height, rows = png.read_rgb(small)
    os.remove(small)
    check(len(colours) > (40 if game else 2), f"{name}: the screenshot is nearly blank ({len(colours)} colours)")
    if filled:
        for where, row in (("top", rows[1]), ("bottom", rows[height - 2])):
            check(any(row), f"{name}: a black bar at the {where} of the page: the game is letterboxed")
    return full


def screen_pixels(browser):
    return browser.evaluate("[Module.canvas.width, Module.canvas.height, Module.screenSize.width, Module.screenSize.height]")


def check_fills_page(browser, name, insets=None):
    """The game's screen is the page less the safe-area insets, in device pixels."""
    insets = insets or {"top": 0, "bottom": 0, "left": 0, "right": 0}
    width, height, screen_w, screen_h = screen_pixels(browser)
    want = (round((browser.width - insets["left"] - insets["right"]) * browser.scale),
            round((browser.height - insets["top"] - insets["bottom"]) * browser.scale))
    check((screen_w, screen_h) == want, f"{name}: the game's screen is {screen_w}x{screen_h}, not the page's {want[0]}x{want[1]}")
    check(abs(width - want[0]) <= 1 and abs(height - want[1]) <= 1,
          f"{name}: the canvas is {width}x{height} device pixels, not {want[0]}x{want[1]}")


def page_url(base, script, seed):
    return base + "?" + urllib.parse.urlencode({"seed": seed, "date": "2024-06-01", "script": script})


def check_clean_load(browser, name):
    check(not browser.failed_requests, f"{name}: requests failed: {browser.failed_requests}")
    check(not browser.errors, f"{name}: errors in the console: {browser.errors}")


def audio_state(browser):
    return browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")


def same_screenshots(browser, pause):
    first = browser.page("Page.captureScreenshot", format="png")["data"]
    time.sleep(pause)
    return first == browser.page("Page.captureScreenshot", format="png")["data"]


def play_long_run(browser, base, out_dir):
    """The 390 x 844 phone: sound, a run held sideways, the end screen, the bank."""
    browser.open(page_url(base, RUN_SCRIPT, 1))
    main_screen, seen = label(browser, "UIMainPanel/Game")
    check(main_screen == "active", "the main screen did not come up")
    check_fills_page(browser, "390x844")
    # Sound waits for the player; one tap (its end is what counts as a gesture) starts it.
    check(audio_state(browser) == "suspended", f"sound runs before any touch ({audio_state(browser)})")
    browser.tap(browser.width * 0.5, browser.height * 0.38)  # the empty sky between the logo and PLAY
    browser.wait_until("Module.SDL2.audioContext.state === 'running'", timeout=5, what="sound to start after one tap")
    shot(browser, out_dir, "390x844-main")
    banked_before = number(label(browser, "UIAttributePanel/Panel/Score", seen)[0])

    start, seen = label(browser, "UIGamePanel/Score", seen)
    check(number(start) == 0, f"a new run starts at score {start}")
    seen = check_touch_pause(browser, out_dir, seen)
    # A finger drags the shooter right, then to the far left, where it stays in the blocks'
    # way: a shooter left in a column the rows keep free would never die.
    y = browser.height * 0.83
    for x0, x1 in ((0.5, 0.78), (0.78, 0.11)):
        browser.drag(browser.width * x0, y, browser.width * x1, y)

    # Sideways the run is held; upright again it waits for a tap, then goes on. (On a slow
    # machine the run may have ended already: then the hold must not start another.)
    playing = browser.evaluate("Module.runInProgress")
    turn_sideways(browser)
    shot(browser, out_dir, "390x844-sideways", filled=False, game=False)
    if playing:
        browser.set_metrics(390, 844)
        browser.wait_until("document.getElementById('upright-text').textContent === 'Tap to play on'", timeout=5,
                           what="the upright phone's tap to play on")
        check(same_screenshots(browser, 1.0), "upright again, the run went on before the player tapped")
        check(browser.evaluate("Module.runInProgress"), "the hold ended the run")
        shot(browser, out_dir, "390x844-upright", filled=False)
        browser.tap(browser.width * 0.5, browser.height * 0.5)
        browser.wait_until("!Module.holdGame && document.getElementById('upright').hidden", timeout=5, what="the tap to play on")
    else:
        turn_upright_without_tap(browser, 390, 844, "the run's end")
    # The run going on to its end screen below shows the tap let it go.

    later, seen = label(browser, "UIGamePanel/Score", seen)
    check(number(later) > 0, "the score did not change during the run")
    final_text, seen = label(browser, "UIEndPanel/Panel/Score", seen)
    final = number(final_text)
    check(final > 0, "the run ended with no score")
    shot(browser, out_dir, "390x844-end")
    check_vibrations_reached_the_phone(browser)
    banked_after = number(label(browser, "UIAttributePanel/Panel/Score", seen)[0])
    check(banked_after > banked_before, f"the bank did not grow: {banked_before} then {banked_after}")
    check_clean_load(browser, "the first load")
    return later, final, banked_before, banked_after


def turn_sideways(browser):
    browser.set_metrics(browser.height, browser.width)
    browser.wait_until("Module.holdGame && !document.getElementById('upright').hidden", timeout=5, what="the sideways hold")
    check(browser.evaluate("document.getElementById('upright-text').textContent") == "Turn your phone upright",
          "sideways, the page does not ask to turn the phone upright")


def turn_upright_without_tap(browser, width, height, where):
    """Upright again over a screen that waits for the player anyway (a paused run, the screen
    after a run): the hold lets go at once, with no "tap to play on" over its buttons."""
    browser.set_metrics(width, height)
    browser.wait_until("!Module.holdGame && document.getElementById('upright').hidden", timeout=5,
                       what=f"upright again on {where}, the hold to let go without a tap")


def css_rect(browser, screen_rect):
    """A "LEFT TOP WIDTH HEIGHT" rect of the game's screen (a script's rect line) as the page's
    (left, top, right, bottom) in CSS pixels."""
    left, top, width, height = (float(v) for v in screen_rect.split())
    box, screen_w, screen_h = browser.evaluate(
        "(() => { const r = Module.canvas.getBoundingClientRect();"
        " return [[r.left, r.top, r.width, r.height], Module.screenSize.width, Module.screenSize.height]; })()")
    sx, sy = box[2] / screen_w, box[3] / screen_h
    return (box[0] + left * sx, box[1] + top * sy, box[0] + (left + width) * sx, box[1] + (top + height) * sy)


def tap_rect(browser, rect):
    browser.tap((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2)


def check_touch_pause(browser, out_dir, seen):
    """The run's pause control: a tap opens the pause overlay and the run stands still under
    it; a tap on RESUME lets it go on. Returns the console index past the overlay's line."""
    button_text, seen = label(browser, PAUSE_BUTTON + " rect", seen)
    time.sleep(0.5)  # the rows come into view
    shot(browser, out_dir, "390x844-run")
    tap_rect(browser, css_rect(browser, button_text))
    resume_text, seen = label(browser, RESUME_BUTTON + " rect", seen)
    check(browser.evaluate("Module.runInProgress"), "the pause ended the run")
    check(same_screenshots(browser, 1.0), "under the pause overlay the run went on")
    shot(browser, out_dir, "390x844-pause")
    turn_sideways(browser)
    turn_upright_without_tap(browser, 390, 844, "the pause overlay")
    check(browser.evaluate("Module.runInProgress"), "turning the paused phone ended the run")
    check(same_screenshots(browser, 0.5), "upright again, the paused run went on before RESUME")
    tap_rect(browser, css_rect(browser, resume_text))
    time.sleep(0.3)
    check(not same_screenshots(browser, 0.5), "after a tap on RESUME the run still stands still")
    return seen


def check_vibrations_reached_the_phone(browser):
    """Every vibration the game asked for went to navigator.vibrate, 120 ms each."""
    asked = browser.evaluate("Module.vibrations || 0")
    calls = browser.evaluate("window.vibrateCalls")
    check(len(calls) == asked, f"the game vibrated {asked} times, the phone was asked {len(calls)} times")
    check(all(call == 120 for call in calls), f"vibrations of other lengths: {calls}")


def decode_save(browser, savetool):
    """The page's save as savetool reads it."""
    sealed = browser.evaluate("new TextDecoder().decode(Module.FS.readFile('/data/GameInfo.txt'))")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(sealed)
    decoded = subprocess.run([savetool, "decode", f.name], capture_output=True, text=True)
    os.remove(f.name)
    check(decoded.returncode == 0, f"savetool cannot open the page's save: {decoded.stderr.strip()}")
    return json.loads(decoded.stdout)


def check_saves_and_storage(browser, base, banked_after, savetool):
    """The bank over a reload; a tab hidden and shown again saves once; the save opens."""
    browser.open(page_url(base, RELOAD_SCRIPT, 2))
    reloaded = number(label(browser, "UIAttributePanel/Panel/Score")[0])
    check(reloaded == banked_after, f"after a reload the bank is {reloaded}, not {banked_after}")
    time.sleep(0.5)
    writes = browser.evaluate("Module.dataWrites")
    browser.evaluate(HIDE_TAB)
    browser.wait_until(f"Module.dataWrites > {writes}", timeout=5, what="the save when the tab is hidden")
    hidden_writes = browser.evaluate("Module.dataWrites")
    browser.evaluate(SHOW_TAB)
    time.sleep(1.5)
    check(browser.evaluate("Module.dataWrites") == hidden_writes, "the tab's return wrote the save again")

    decode_save(browser, savetool)
    check(not browser.evaluate("FS.readdir('/data').some((name) => name.startsWith('replay'))"),
          "a replay was written into the stored folder")
    check_clean_load(browser, "the reload")


def check_offline_and_update(browser, server, build_web, icons):
    """Installable; the main screen with the server gone; a new version replaces the kept one."""
    browser.wait_until("navigator.serviceWorker.controller !== null", timeout=20, what="the service worker")
    errors = browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"the page is not installable: {errors}")
    version = browser.evaluate("Module.version")

    server.stop()
    browser.open(page_url(server.url, RELOAD_SCRIPT, 3))
    label(browser, "UIAttributePanel/Panel/Score")
    check(browser.evaluate("Module.version") == version, "offline, another version loaded")

    next_version = subprocess.run([sys.executable, os.path.join(WEB, "package.py"), "site", os.path.join(build_web, "bin"),
                                   icons, server.folder, "--salt", "next"], capture_output=True, text=True, check=True).stdout.strip()
    check(next_version != version, "packaging again with a salt made the same version")
    server.start()
    browser.open(page_url(server.url, RELOAD_SCRIPT, 4))
    label(browser, "UIAttributePanel/Panel/Score")
    check(browser.evaluate("Module.version") == next_version, "the new version's page did not load")
    # The kept files follow when the tab hides. A real hidden tab gets no animation frames;
    # the pretended one here does, so the game's loop is paused as the browser would.
    browser.evaluate("Module.pauseMainLoop()")
    browser.evaluate(HIDE_TAB)
    browser.wait_until(f"caches.keys().then((k) => JSON.stringify(k) === JSON.stringify(['blockshot-{next_version}']))",
                       timeout=30, what="the new version's files to replace the old")
    browser.evaluate(SHOW_TAB)
    browser.evaluate("Module.resumeMainLoop()")


def play_short_run(browser, out_dir, name, after=0, insets=None):
    """The main screen, a run's first seconds and the end screen at the browser's present size
    (the page's console lines from `after` on). The save makes every block too tough to break,
    so the first row ends the run; vibration is off there, and nothing vibrates."""
    print(f"browser test: {name}", file=sys.stderr, flush=True)
    _, seen = label(browser, "UIMainPanel/Game", after)
    check_fills_page(browser, name, insets)
    check_full_screen_button(browser, name + " main screen", True, insets)
    shot(browser, out_dir, name + "-main", filled=insets is None)
    button_text, seen = label(browser, PAUSE_BUTTON + " rect", seen)
    if insets:
        check_inside_insets(browser, name, insets, css_rect(browser, button_text))
    check_full_screen_button(browser, name + " run", False, insets)
    time.sleep(1.0)
    shot(browser, out_dir, name + "-run", filled=insets is None)
    browser.wait_until("!Module.runInProgress", timeout=120, what="the run to end")
    time.sleep(1.5)  # the end screen's own entrance
    check_full_screen_button(browser, name + " end screen", True, insets)
    shot(browser, out_dir, name + "-end", filled=insets is None)
    if after == 0 and not insets:  # once is enough
        width, height = browser.width, browser.height
        turn_sideways(browser)
        turn_upright_without_tap(browser, width, height, "the screen after the run")
    check(browser.evaluate("window.vibrateCalls.length") == 0 and not browser.evaluate("Module.vibrations"),
          f"{name}: with vibration off the run vibrated")


def safe_area(browser, insets):
    insets = insets or {"left": 0, "top": 0, "right": 0, "bottom": 0}
    return (insets["left"], insets["top"], browser.width - insets["right"], browser.height - insets["bottom"])


def check_inside(name, what, rect, safe):
    check(rect[0] >= safe[0] and rect[1] >= safe[1] and rect[2] <= safe[2] and rect[3] <= safe[3],
          f"{name}: {what} at {[round(v, 1) for v in rect]} is outside the safe area {safe}")


def check_inside_insets(browser, name, insets, pause):
    """The pause control lies inside the safe area."""
    check_inside(name, "the pause control", pause, safe_area(browser, insets))


def check_full_screen_button(browser, name, shown, insets):
    """Between runs the full-screen button stands in the top tenth of the page, inside the safe
    area, where no thumb steering a run goes; during a run it is away."""
    full = browser.evaluate("(() => { const b = document.getElementById('fullscreen');"
                            " const r = b.getBoundingClientRect(); return [b.hidden, r.left, r.top, r.right, r.bottom]; })()")
    if not shown:
        check(full[0], f"{name}: the full-screen button shows during the run")
        return
    check(not full[0], f"{name}: no full-screen button")
    check_inside(name, "the full-screen button", full[1:], safe_area(browser, insets))
    check(full[4] <= browser.height * 0.1, f"{name}: the full-screen button at {[round(v, 1) for v in full[1:]]}"
          f" is below the top tenth of the {browser.height}-high page, where a thumb steers")


def install_tough_save(browser, base, savetool):
    """Flips the vibration switch off (no vibration) and on (one, of 120 ms), then leaves in
    the page's storage a save whose blocks no shot breaks and whose vibration is off."""
    browser.open(page_url(base, VIBRATION_SCRIPT, 5))
    _, seen = label(browser, "UIMainPanel/Game")
    before = len(browser.evaluate("window.vibrateCalls"))
    _, seen = label(browser, "UIMainPanel/Game", seen)
    calls = browser.evaluate("window.vibrateCalls")
    check(len(calls) == before, f"switching vibration off vibrated {calls[before:]}")
    label(browser, "UIMainPanel/Settings", seen)
    calls = browser.evaluate("window.vibrateCalls")
    check(calls[before:] == [120], f"switching vibration on vibrated {calls[before:]}, not once for 120 ms")
    # The game saves as it loses the focus, and not again: the save put in after stays.
    writes = browser.evaluate("Module.dataWrites")
    browser.evaluate("Module.holdGame = true")
    browser.wait_until(f"Module.dataWrites > {writes}", timeout=10, what="the save when the game is held")
    record = decode_save(browser, savetool)
    for attribute in record["m_listPlayerAttribute"]:
        if attribute["name"] == "more":
            attribute["level"] = 1000
    record["m_bIsShake"] = False
    sealed = subprocess.run([savetool, "encode"], input=json.dumps(record), capture_output=True, text=True, check=True).stdout
    browser.evaluate(f"(() => {{ FS.writeFile('/data/tough.tmp', {json.dumps(sealed)});"
                     " FS.rename('/data/tough.tmp', '/data/GameInfo.txt'); return Module.flushData(); })()")


def check_other_screens(browser, base, out_dir, savetool):
    install_tough_save(browser, base, savetool)
    for (width, height, scale), insets in zip(OTHER_SCREENS, (None, SAFE_AREA)):
        # Resized, the page at hand would start itself again at the new size, and that reload
        # of its own address could overtake the next page's: it goes first.
        browser.leave()
        browser.set_metrics(width, height, scale)
        if insets:
            browser.page("Emulation.setSafeAreaInsetsOverride", insets=insets)
        browser.open(page_url(base, SHORT_SCRIPT, 5))
        play_short_run(browser, out_dir, f"{width}x{height}" + ("-insets" if insets else ""), insets=insets)
    # Resized for good on the main screen: the game starts again at the new size.
    label(browser, "UIMainPanel/Game", 0)
    first = browser.evaluate("performance.timeOrigin")
    before = len(browser.console)  # the new page's own lines follow
    width, height, scale = RESIZED_TO
    browser.page("Emulation.setSafeAreaInsetsOverride", insets={"top": 0, "bottom": 0, "left": 0, "right": 0})
    browser.set_metrics(width, height, scale)
    browser.wait_until(f"performance.timeOrigin !== {first} && typeof Module !== 'undefined' && Module.screenSize && Module.screenSize.width === {round(width * scale)}",
                       timeout=30, what="the game to start again at the resized page's size")
    play_short_run(browser, out_dir, f"{width}x{height}", before)


def check_refused_storage(browser, base, out_dir):
    refusing = browser.run_before_pages(REFUSE_STORAGE)
    browser.open(page_url(base, NOTICE_SCRIPT, 6))
    # The page's own warning says why; the game's errors still fail the test.
    shown, seen = label(browser, "SaveNotice/Panel", fail_on="blockshot: /")
    check(shown == "active", "with IndexedDB refused the save notice is not on screen")
    reason = label(browser, "SaveNotice/Panel/Reason", seen, fail_on="blockshot: /")[0]
    check(reason != "", "the save notice gives no reason")
    check(any("keeps no data" in line for line in browser.console), "the console does not say why")
    shot(browser, out_dir, "390x844-no-storage")
    browser.stop_before_pages(refusing)
    return reason


# A try at the day's challenge on the board's own server. The drag leaves the ship under the
# first row, which every day's try starts with, so the try ends within seconds whatever the
# day; then SUBMIT asks for the name. The board is away for the first SUBMIT; the second,
# 5 s of play later (more than that of the test's own time), finds it back.
DAILY_SCRIPT = """\
wait 2
drag 300
await DailyEnd 120
wait 0.5
rect DailyEnd/Name
click DailyEnd/Submit
await NameEntry 10
wait 5
click DailyEnd/Submit
"""


UNSENT_DAILY_SCRIPT = """\
wait 1
drag 300
await DailyEnd 120
"""


BOARD_VIEW_SCRIPT = """\
await UIMainPanel/Board/Content 30
print UIMainPanel/Board/Content/Entry1/Name
print UIMainPanel/Board/Content/You
rect UIMainPanel/Settings
rect UIMainPanel/Settings/Dropdown List/Name
"""


class BoardServer:
    """blockshot-server with the packaged site and a board of its own in a scratch folder; it
    can be stopped and started again on the same port and board."""
    def __init__(self, server, site):
        self.server, self.site, self.port, self.process = server, site, 0, None
        self.work = tempfile.mkdtemp(prefix="blockshot-board-")
        self.start()

    def start(self):
        self.process = subprocess.Popen([self.server, "--port", str(self.port), "--db", os.path.join(self.work, "board.sqlite"),
                                         "--web", self.site], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        check("listening on " in line, f"blockshot-server did not start: {line!r}")
        self.url = line.split("listening on ", 1)[1].strip()
        self.port = int(urllib.parse.urlparse(self.url).port)

    def board(self, day):
        with urllib.request.urlopen(self.url + "api/daily/" + day, timeout=30) as answer:
            return json.loads(answer.read())

    def halt(self):
        if self.process:
            self.process.terminate()
            self.process.communicate(timeout=10)
            self.process = None

    def stop(self):
        self.halt()
        shutil.rmtree(self.work, ignore_errors=True)


def tap_element(browser, element_id):
    box = browser.evaluate(f"(() => {{ const r = document.getElementById('{element_id}').getBoundingClientRect(); "
                           "return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    browser.tap(*box)


def check_no_board_elsewhere(browser):
    """The same page served by anything but the board's own server has no board."""
    check("--board" not in browser.evaluate("Module.arguments"), "a page served without a board was given one")


def kept_name(browser):
    return browser.evaluate("JSON.parse(new TextDecoder().decode(FS.readFile('/data/settings.json'))).playerName")


def daily_css_rect(browser, field_rect):
    """A rect of a daily try's field (the reference 1080 x 1920 one, letterboxed into the
    canvas) as the page's (left, top, right, bottom) in CSS pixels."""
    left, top, width, height = (float(v) for v in field_rect.split())
    box = browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    scale = min(box[2] / 1080, box[3] / 1920)
    x0, y0 = box[0] + (box[2] - 1080 * scale) / 2, box[1] + (box[3] - 1920 * scale) / 2
    return (x0 + left * scale, y0 + top * scale, x0 + (left + width) * scale, y0 + (top + height) * scale)


def change_name(browser, name_css_rect, old, new):
    """NAME (on the daily end card, or in the menu's settings list): the page's field opens
    holding the name as it is, and OK keeps the one typed over it."""
    tap_rect(browser, name_css_rect)
    browser.wait_until("Module.textPrompt.shown", timeout=20, what="the page's name field for NAME")
    shown = browser.evaluate("document.getElementById('prompt-text').value")
    check(shown == old, f"NAME's field does not hold the name as it is: {shown!r}, not {old!r}")
    tap_element(browser, "prompt-text")
    browser.evaluate("document.getElementById('prompt-text').select()")
    browser.page("Input.insertText", text=new)
    tap_element(browser, "prompt-ok")
    browser.wait_until(f"JSON.parse(new TextDecoder().decode(FS.readFile('/data/settings.json'))).playerName === {json.dumps(new)}",
                       timeout=10, what=f"the name {new!r} to be kept")


def plant_old_tries(browser, today):
    """Tries of the eight days before yesterday in the page's storage, and an unsent one of
    today: the days the browser keeps and the ones it lets go."""
    days = [(today - datetime.timedelta(days=n)).isoformat() for n in range(2, 10)]
    browser.wait_until("typeof Module === 'object' && Module.dataReady === true", timeout=60, what="the page's storage")
    browser.evaluate("new Promise((done) => { for (const [day, text] of " + json.dumps(
        [(day, "an old try") for day in days] + [(today.isoformat(), "an unsent try of today")]) +
        ") { FS.mkdirTree('/data/daily/' + day); FS.writeFile('/data/daily/' + day + '/try-1.replay', text); }"
        " FS.syncfs(false, () => done()); })")
    return days


def check_tries_kept(browser, today, old_days, today_tries):
    """The page's storage, as a fresh load reads it: a week of days, today's tries all there."""
    browser.wait_until("typeof Module === 'object' && Module.dataReady === true", timeout=60, what="the page's storage")
    listing = browser.evaluate("Object.fromEntries(FS.readdir('/data/daily').filter((d) => d[0] !== '.')"
                               ".map((d) => [d, FS.readdir('/data/daily/' + d).filter((f) => f[0] !== '.').sort()]))")
    kept = sorted([today.isoformat()] + old_days[:6])
    check(sorted(listing) == kept, f"the page keeps the tries of {sorted(listing)}, not of the week {kept}")
    check(listing.get(today.isoformat()) == [f"try-{n}.replay" for n in range(1, today_tries + 1)],
          f"today's tries are not all kept: {listing.get(today.isoformat())}")


def submit_daily_try(browser, build_web, blockshot, out_dir):
    """A daily try played in the page the board's own server sent, sent with SUBMIT under a
    name typed by touch into the page's field: with the board away the card says it cannot be
    reached, and once it is back it says the try was verified with its score, the board lists
    it so, and the page's menu shows it on the day's board. Returns
    (day, score, place)."""
    print("browser test: a daily try submitted to the board", file=sys.stderr, flush=True)
    server = BoardServer(os.path.join(os.path.dirname(blockshot), "blockshot-server"), os.path.join(build_web, "site"))
    try:
        today = datetime.datetime.now(datetime.timezone.utc).date()
        browser.open(server.url)
        old_days = plant_old_tries(browser, today)
        browser.open(server.url + "?" + urllib.parse.urlencode({"daily": 1, "script": DAILY_SCRIPT}))
        name_rect, _ = label(browser, "DailyEnd/Name rect")
        played, _ = browser.wait_for_console("daily: ", timeout=120)
        check(browser.evaluate("Module.arguments.join(' ')").endswith("--board " + server.url),
              f"the board's own page does not know its board: {browser.evaluate('Module.arguments')}")
        day, score = re.match(r"daily: (\S+) scored (\d+) in", played).groups()
        browser.wait_until("Module.textPrompt.shown", timeout=20, what="the page's name field")
        # The field takes the touch (a phone raises its keyboard for it); an empty name is
        # refused in the page and the field stays.
        tap_element(browser, "prompt-text")
        check(browser.evaluate("document.activeElement.id") == "prompt-text", "a tap does not reach the name field")
        tap_element(browser, "prompt-ok")
        browser.wait_until("document.getElementById('prompt-problem').textContent !== ''", timeout=5,
                           what="an empty name to be refused")
        check(browser.evaluate("Module.textPrompt.shown"), "an empty name closed the name field")
        tap_element(browser, "prompt-text")
        browser.page("Input.insertText", text="Phone Ana")
        shot(browser, out_dir, "390x844-daily-name", filled=False, game=False)
        # With the board away the page's fetch fails and the card says so; SUBMIT again
        # (the script's second press) once it is back sends the try.
        server.halt()
        tap_element(browser, "prompt-ok")
        line, seen = browser.wait_for_console("board: ", timeout=30)
        check(line.startswith("board: not reached: the board at " + server.url.rstrip("/") + " cannot be reached"),
              f"a board away is not said to be unreachable: {line}")
        check(not browser.evaluate("Module.textPrompt.shown"), "the name field stayed after OK")
        server.start()
        line, _ = browser.wait_for_console("board: ", seen, timeout=120)
        check(line.startswith(f"board: verified {score}, place "), f"the try of score {score} was not verified: {line}")
        time.sleep(0.3)  # the card's new lines are drawn
        shot(browser, out_dir, "390x844-daily-verified", filled=False)
        change_name(browser, daily_css_rect(browser, name_rect), "Phone Ana", "Phone Bo")
        change_name(browser, daily_css_rect(browser, name_rect), "Phone Bo", "Phone Ana")
        check(not browser.errors, f"errors in the console: {browser.errors}")
        check([r for r in browser.failed_requests if "/api/daily" not in r] == [] and len(browser.failed_requests) <= 1,
              f"requests failed besides the one to the board while it was away: {browser.failed_requests}")
        # The menu of the same page shows the day's board, under the name the page kept.
        browser.open(server.url + "?" + urllib.parse.urlencode({"script": BOARD_VIEW_SCRIPT}))
        first, seen = label(browser, "UIMainPanel/Board/Content/Entry1/Name")
        check(first == "1. Phone Ana", f"the menu's board does not show the try first: {first!r}")
        you, seen = label(browser, "UIMainPanel/Board/Content/You", seen)
        check(you == f"YOU: PLACE 1 WITH {score}", f"the menu's board does not know the player: {you!r}")
        shot(browser, out_dir, "390x844-daily-board-menu")
        check_tries_kept(browser, today, old_days, 2)
        check_clean_load(browser, "the board's menu")
        # With a board the menu's settings list has NAME too, opening the same field.
        settings_rect, seen = label(browser, "UIMainPanel/Settings rect", seen)
        list_name_rect, seen = label(browser, "UIMainPanel/Settings/Dropdown List/Name rect", seen)
        tap_rect(browser, css_rect(browser, settings_rect))
        time.sleep(0.3)  # the list opens
        change_name(browser, css_rect(browser, list_name_rect), "Phone Ana", "Phone Cy")
        # A try nobody sends, under a name already known, writes nothing else to the
        # storage; it is kept all the same.
        browser.open(server.url + "?" + urllib.parse.urlencode({"daily": 1, "script": UNSENT_DAILY_SCRIPT}))
        browser.wait_for_console("daily: ", timeout=120)
        browser.evaluate("Module.flushData().then(() => true)")
        browser.open(server.url)
        check_tries_kept(browser, today, old_days, 3)
        kept = server.board(day)["top"]
        check([(e["name"], e["score"]) for e in kept] == [("Phone Ana", int(score))],
              f"the board of {day} does not list the try as verified: {kept}")
        return day, score, line.rsplit(" ", 1)[1]
    finally:
        server.stop()


def renderer_logged(browser):
    """The game log's last line on the renderer it drew with."""
    log = browser.evaluate("new TextDecoder().decode(FS.readFile('/data/blockshot.log'))")
    lines = [line for line in log.splitlines() if "renderer: " in line]
    check(lines, "the game's log names no renderer")
    return lines[-1].split("renderer: ", 1)[1]


def check_renderer_choice(browser, base, out_dir):
    """The renderer as the page finds it: this Chromium's WebGL is SwiftShader, a CPU
    rasterizer, so the software renderer draws into the canvas; ?renderer=webgl draws through
    WebGL all the same; without WebGL the game still plays, in software."""
    found = []
    for shown, query, webgl in (("software", {}, True), ("webgl", {"renderer": "webgl"}, True), ("no-webgl", {}, False)):
        without_webgl = None if webgl else browser.run_before_pages(NO_WEBGL)
        browser.open(page_url(base, RENDERER_SCRIPT, 8) + "&" + urllib.parse.urlencode(query))
        label(browser, "UIMainPanel/Game")
        label(browser, "UIGamePanel/Score")
        found.append(renderer_logged(browser))
        shot(browser, out_dir, "390x844-renderer-" + shown)
        if without_webgl:
            browser.stop_before_pages(without_webgl)
    on_its_own, webgl, without = found
    check(on_its_own.startswith("software (") and "SwiftShader" in on_its_own and "CPU rasterizer" in on_its_own,
          f"on SwiftShader the page drew with {on_its_own!r}")
    check(webgl.startswith("gpu ("), f"with ?renderer=webgl the page drew with {webgl!r}")
    check(without.startswith("software ("), f"without WebGL the page drew with {without!r}")
    return found


# What a replay's end reports; both builds must print the same.
SUMMARY_KEYS = ("run scores: ", "run lengths (s): ", "banked totals: ", "save hash: ")


def summary(lines):
    found = {}
    for line in lines:
        for key in SUMMARY_KEYS:
            if line.startswith(key):
                found[key] = line
    return found


def cross_build_replay(browser, base, served_dir, blockshot):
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

        served = os.path.join(served_dir, "qa")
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
        shutil.rmtree(os.path.join(served_dir, "qa"), ignore_errors=True)


def in_a_phone(out_dir, failed_shot, checks):
    """checks(browser) in a browser of its own, a 390 x 844 phone at 3x; when they fail, what
    the page showed then goes to failed_shot in out_dir."""
    with Browser(width=390, height=844, scale=3) as browser:
        try:
            return checks(browser)
        except (Failure, BrowserError):
            try:
                browser.screenshot(os.path.join(out_dir, failed_shot))
            except BrowserError:
                pass
            raise


def first_phone(browser, server, build_web, icons, savetool, blockshot, out_dir):
    """The long run, the saves, the replay, offline and updated, and the other screens: one
    origin's storage carried from each to the next."""
    browser.run_before_pages(STUB_VIBRATE)
    base = server.url
    later, final, before, after = play_long_run(browser, base, out_dir)
    check_no_board_elsewhere(browser)
    check_saves_and_storage(browser, base, after, savetool)
    same = cross_build_replay(browser, base, server.folder, blockshot)
    check_offline_and_update(browser, server, build_web, icons)
    check_other_screens(browser, base, out_dir, savetool)
    return later, final, before, after, same


def second_phone(browser, base, build_web, blockshot, out_dir):
    """The renderers, refused storage and the daily try, which need nothing the first phone
    leaves: they play beside it, from a server of their own that stays up and unchanged."""
    renderers = check_renderer_choice(browser, base, out_dir)
    reason = check_refused_storage(browser, base, out_dir)
    daily = submit_daily_try(browser, build_web, blockshot, out_dir)
    return renderers, reason, daily


def main():
    build_web, icons, savetool, blockshot, out_dir = sys.argv[1:6]
    os.makedirs(out_dir, exist_ok=True)
    servers = []
    try:
        for _ in range(2):
            site = tempfile.mkdtemp(prefix="blockshot-site-")
            shutil.copytree(os.path.join(build_web, "site"), site, dirs_exist_ok=True)
            servers.append(Server(site))
            servers[-1].start()
        first_server, second_server = servers
        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
            beside = pool.submit(in_a_phone, out_dir, "failed-beside.png",
                                 lambda browser: second_phone(browser, second_server.url, build_web, blockshot, out_dir))
            try:
                later, final, before, after, same = in_a_phone(
                    out_dir, "failed.png", lambda browser: first_phone(browser, first_server, build_web, icons, savetool, blockshot, out_dir))
            except (Failure, BrowserError) as failure:
                failures.append(failure)
            try:
                renderers, reason, (day, score, place) = beside.result()
            except (Failure, BrowserError) as failure:
                failures.append(failure)
        for failure in failures:
            print(f"browser test: FAILED: {failure}", file=sys.stderr)
        if failures:
            return 1
        print(f"browser test: a daily try of {day} played in the page, sent with SUBMIT, verified by the board with "
              f"score {score}, place {place}")
        print(f"browser test: a native run replayed in the page ends alike ({same['run scores: ']}, "
              f"{same['save hash: ']})")
        print(f"browser test: main screen, run (score {later} after the drags, held sideways), end screen (score {final}), "
              f"bank {before} -> {after}, kept over a reload; installable, offline, updated; three more screens; "
              f"refused storage says: {reason!r}; screenshots in {out_dir}")
        print("browser test: renderers: " + "; ".join(renderers))
    except (Failure, BrowserError) as failure:
        print(f"browser test: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        for server in servers:
            server.stop()
            shutil.rmtree(server.folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
