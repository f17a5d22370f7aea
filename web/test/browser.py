"""A headless Chromium driven through the DevTools protocol over a pipe (no sockets, no
packages beyond Python's own): open a page at a phone's size, read its console and its failed
requests, touch it, turn it, evaluate script in it and take screenshots."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, width=540, height=960, scale=2, extra_flags=()):
        self.width, self.height, self.scale = width, height, scale
        self._profile = tempfile.mkdtemp(prefix="blockshot-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--remote-debugging-pipe", "--user-data-dir=" + self._profile,
                 # WebGL on the CPU: SwiftShader, which current Chromium offers only when asked.
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 # A phone's sound rule: Web Audio waits for the page's first real gesture (the
                 # "user-gesture-required" policy holds back only media elements and frames).
                 "--no-first-run", "--no-default-browser-check", "--autoplay-policy=document-user-activation-required",
                 f"--window-size={width},{height}", *extra_flags, "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        # The DevTools pipe is fds 3 (to the browser) and 4 (from it).
        def wire():
            ends = os.dup(to_browser_r), os.dup(from_browser_w)  # out of the way of 3 and 4
            os.dup2(ends[0], 3)
            os.dup2(ends[1], 4)
        self._process = subprocess.Popen([shutil.which("chromium") or "/usr/bin/chromium"] + flags,
                                         preexec_fn=wire, pass_fds=(3, 4),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._replies = {}
        self._events = []
        self._cond = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.console = []
        self.errors = []  # console errors and uncaught exceptions
        self.failed_requests = []  # "STATUS URL" of every answer >= 400 and every failed load
        self._urls = {}
        self._transferred = 0
        self._trace = None  # the events of a trace being recorded
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self._session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            self.page(domain + ".enable")
        self.set_metrics(width, height, scale)
        self.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    @property
    def pid(self):
        """The browser's own process (its page, GPU and other processes run under it)."""
        return self._process.pid

    def set_metrics(self, width, height, scale=None):
        """The phone's viewport in CSS pixels (and its pixel ratio); wider than high is a phone
        turned sideways."""
        self.width, self.height = width, height
        self.scale = scale or self.scale
        orientation = {"type": "landscapePrimary", "angle": 90} if width > height else {"type": "portraitPrimary", "angle": 0}
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=self.scale,
                  mobile=True, screenWidth=width, screenHeight=height, screenOrientation=orientation)

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                with self._cond:
                    if "id" in data:
                        self._replies[data["id"]] = data
                    elif data.get("method") == "Runtime.consoleAPICalled":
                        args = data["params"]["args"]
                        line = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
                        self.console.append(line)
                        if data["params"]["type"] in ("error", "assert"):
                            self.errors.append(line)
                    elif data.get("method") == "Network.responseReceived":
                        response = data["params"]["response"]
                        if response["status"] >= 400:
                            self.failed_requests.append(f"{response['status']} {response['url']}")
                    elif data.get("method") == "Network.requestWillBeSent":
                        self._urls[data["params"]["requestId"]] = data["params"]["request"]["url"]
                    elif data.get("method") == "Network.loadingFinished":
                        self._transferred += data["params"].get("encodedDataLength", 0)
                    elif data.get("method") == "Network.loadingFailed":
                        params = data["params"]
                        if params.get("errorText") != "net::ERR_ABORTED":
                            self.failed_requests.append(f"{params.get('errorText')} {self._urls.get(params['requestId'], '?')}")
                    elif data.get("method") == "Tracing.dataCollected":
                        if self._trace is not None:
                            self._trace["events"].extend(data["params"]["value"])
                    elif data.get("method") == "Tracing.tracingComplete":
                        if self._trace is not None:
                            self._trace["complete"] = True
                    elif data.get("method") == "Runtime.exceptionThrown":
                        line = "exception: " + data["params"]["exceptionDetails"].get("exception", {}).get("description", json.dumps(data["params"]["exceptionDetails"])[:300])
                        self.console.append(line)
                        self.errors.append(line)
                    self._cond.notify_all()

    def call(self, method, session=None, timeout=60, **params):
        with self._cond:
            self._next_id += 1
            message_id = self._next_id
        message = {"id": message_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._cond:
            while message_id not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0 or not self._cond.wait(left):
                    raise BrowserError(f"no answer to {method} in {timeout} s")
            reply = self._replies.pop(message_id)
        if "error" in reply:
            raise BrowserError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def page(self, method, **params):
        return self.call(method, session=self._session, **params)

    def open(self, url):
        self.forget()
        self.page("Page.navigate", url=url)

    def leave(self):
        """Puts an empty page in place of the open one, so nothing of that one runs on."""
        self.page("Page.navigate", url="about:blank")
        self.wait_until("location.href === 'about:blank'", timeout=30, what="the empty page")

    def forget(self):
        """Clears what the console and network said so far (a new page is coming)."""
        with self._cond:
            self.console.clear()
            self.errors.clear()
            self.failed_requests.clear()
            self._transferred = 0

    def transferred_bytes(self):
        """What the page's requests took from the network (headers and compressed bodies)
        since it was opened."""
        with self._cond:
            return self._transferred

    def run_before_pages(self, script):
        """Script that runs in every page from here on before the page's own; returns what
        stop_before_pages takes to end that."""
        return self.page("Page.addScriptToEvaluateOnNewDocument", source=script)["identifier"]

    def stop_before_pages(self, identifier):
        """Pages opened from here on no longer run that script."""
        self.page("Page.removeScriptToEvaluateOnNewDocument", identifier=identifier)

    def wait_until(self, expression, timeout=60, what=None):
        """Polls a script expression until it is true; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except BrowserError as error:
                # A page that reloads meanwhile is asked again once it is there.
                if "navigated" not in str(error) and "context" not in str(error):
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"waited {timeout} s for {what or expression}; console:\n" + "\n".join(self.console[-20:]))
            time.sleep(0.1)

    def trace(self, seconds, categories):
        """A DevTools trace of every process of the browser (the page's, the GPU's) over the
        next `seconds`: the trace events, as the Trace Event Format has them."""
        with self._cond:
            self._trace = {"events": [], "complete": False}
        self.call("Tracing.start", transferMode="ReportEvents",
                  traceConfig={"includedCategories": list(categories), "recordMode": "recordUntilFull"})
        time.sleep(seconds)
        self.call("Tracing.end")
        deadline = time.monotonic() + 120
        with self._cond:
            while not self._trace["complete"]:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("the trace did not finish in 120 s")
                self._cond.wait(left)
            events, self._trace = self._trace["events"], None
        return events

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for_console(self, text, after=0, timeout=120, fail_on="blockshot: "):
        """Waits for a console line containing text, from line `after` on; returns the line and
        the index just past it. A line starting with fail_on (the game's errors) fails at once."""
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for index in range(after, len(self.console)):
                    if text in self.console[index]:
                        return self.console[index], index + 1
                    if fail_on and self.console[index].startswith(fail_on):
                        raise BrowserError(f"waiting for {text!r}: {self.console[index]}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError(f"no console line with {text!r} in {timeout} s; console:\n" + "\n".join(self.console[-30:]))
                self._cond.wait(min(left, 0.5))

    def touch(self, kind, x, y):
        """One touch event at CSS pixel (x, y): kind is touchStart, touchMove or touchEnd."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.05)
        self.touch("touchEnd", x, y)

    def drag(self, x0, y0, x1, y1, steps=12, pause=0.03):
        self.touch("touchStart", x0, y0)
        for i in range(1, steps + 1):
            time.sleep(pause)
            self.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        self.touch("touchEnd", x1, y1)

    def screenshot(self, path, scale=1.0):
        """The page as the phone shows it (device pixels), or scaled down for a quick look."""
        params = {"format": "png"}
        if scale != 1.0:
            params["clip"] = {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": scale / self.scale}
        data = self.page("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except (BrowserError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
