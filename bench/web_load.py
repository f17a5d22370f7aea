#!/usr/bin/env python3
"""A first visit to the web build over a slow phone link: bytes transferred and seconds until
the main screen shows, in headless Chromium with its network throttled (default 1.6 Mbit/s
down, 750 kbit/s up, 150 ms round trip), the median of a few fresh visits.

usage: web_load.py FOLDER [--serve SERVE_PY] [--https] [--runs N] [--mbit M]
  FOLDER: build-web/site (or an older build's bin folder, with that build's own serve.py)
  --https: over HTTPS (a self-signed certificate), where Chromium takes brotli

Each visit uses a new browser profile, so nothing is kept from the one before.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time
import urllib.parse

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web", "test"))
from browser import Browser  # noqa: E402


def visit(url, mbit, https):
    flags = ("--ignore-certificate-errors",) if https else ()
    with Browser(width=390, height=844, scale=3, extra_flags=flags) as browser:
        browser.page("Network.emulateNetworkConditions", offline=False, latency=150,
                     downloadThroughput=mbit * 1e6 / 8, uploadThroughput=750e3 / 8)
        browser.page("Network.setCacheDisabled", cacheDisabled=True)
        started = time.monotonic()
        browser.open(url + "?" + urllib.parse.urlencode({"seed": 1, "script": "print UIMainPanel/Game\n"}))
        browser.wait_for_console("UIMainPanel/Game = ", timeout=300)
        seconds = time.monotonic() - started
        return browser.transferred_bytes(), seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--serve", default=os.path.join(HERE, "..", "web", "serve.py"))
    parser.add_argument("--https", action="store_true")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--mbit", type=float, default=1.6)
    options = parser.parse_args()
    command = [sys.executable, options.serve, options.folder, "--port", "0"] + (["--https"] if options.https else [])
    server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    try:
        results = [visit(url, options.mbit, options.https) for _ in range(options.runs)]
    finally:
        server.terminate()
        server.wait()
    sizes = [r[0] for r in results]
    times = [r[1] for r in results]
    print(f"{options.folder} ({'https' if options.https else 'http'}, {options.mbit} Mbit/s): "
          f"{statistics.median(sizes) / 1e6:.2f} MB transferred, main screen after {statistics.median(times):.1f} s "
          f"(median of {options.runs}; {', '.join(f'{t:.1f}' for t in times)} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
