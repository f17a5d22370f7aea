#!/usr/bin/env python3
"""blockshot-server serving the web build, as the packaging step lays it out.

A small site is packaged by web/package.py from stand-in game files (the real page shell): a
browser must get each file's gzip or brotli copy exactly as packaged (not compressed again),
content-named files cached for a year, the page, manifest and worker asked for every time
(with a 304 while unchanged), and a page that says the board is on its own origin. A plain
build folder, which has no copies, is gzipped by the server and its page found too.
usage: check_web.py BLOCKSHOT_SERVER WEB_SOURCE_DIR WORK_DIR"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import urllib.error
import urllib.request

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_client import Board  # noqa: E402

YEAR = "public, max-age=31536000, immutable"
BOARD_ON_PAGE = '<meta name="blockshot-board" content="/">'
NO_BOARD = '<meta name="blockshot-board" content="">'
# Big enough for compression to pay, different enough per file to tell them apart.
GAME_FILES = {"blockshot.js": "console.log('game');\n" * 400, "blockshot.wasm": "\0asm" + "wasm" * 2000,
              "blockshot.data": "assets " * 3000}
ICONS = ("blockshot-192.png", "blockshot-512.png", "blockshot-maskable-512.png", "blockshot-32.png",
         "blockshot-touch-180.png")


def make_build(web_source, work):
    """A linker's output folder with the real shell, and the icons the packaging copies."""
    build, icons = os.path.join(work, "bin"), os.path.join(work, "icons")
    os.makedirs(build)
    os.makedirs(icons)
    with open(os.path.join(web_source, "shell.html"), encoding="utf-8") as f:
        page = f.read().replace("{{{ SCRIPT }}}", '<script async type="text/javascript" src="blockshot.js"></script>')
    with open(os.path.join(build, "blockshot.html"), "w", encoding="utf-8") as f:
        f.write(page)
    for name, text in GAME_FILES.items():
        with open(os.path.join(build, name), "w") as f:
            f.write(text)
    for name in ICONS:
        with open(os.path.join(icons, name), "wb") as f:
            f.write(b"\x89PNG stand-in " + name.encode())
    return build, icons


def fetch(base, path, encoding=None, etag=None):
    headers = {}
    if encoding is not None:
        headers["Accept-Encoding"] = encoding
    if etag:
        headers["If-None-Match"] = etag
    try:
        with urllib.request.urlopen(urllib.request.Request(base + path, headers=headers), timeout=30) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_site(server, site, failures):
    board = Board(server, "--db", os.path.join(os.path.dirname(site), "site.sqlite"), "--web", site)
    try:
        base = board.url
        names = os.listdir(site)
        js = next(n for n in names if re.fullmatch(r"blockshot\.[0-9a-f]{12}\.js", n))
        wasm = next(n for n in names if re.fullmatch(r"blockshot\.[0-9a-f]{12}\.wasm", n))
        # (what, path, Accept-Encoding, status, encoding sent, body as the browser must get it, caching)
        table = [
            ("the code as its brotli copy", js, "gzip, deflate, br", 200, "br", read(os.path.join(site, js + ".br")), YEAR),
            ("the code as its gzip copy", js, "gzip, deflate", 200, "gzip", read(os.path.join(site, js + ".gz")), YEAR),
            ("brotli refused by q=0", wasm, "br;q=0, gzip", 200, "gzip", read(os.path.join(site, wasm + ".gz")), YEAR),
            ("no compression asked", wasm, None, 200, None, read(os.path.join(site, wasm)), YEAR),
            ("the worker, asked every time", "sw.js", "gzip, br", 200, "br", read(os.path.join(site, "sw.js.br")), "no-cache"),
            ("the manifest", "manifest.webmanifest", "gzip", 200, "gzip",
             read(os.path.join(site, "manifest.webmanifest.gz")), "no-cache"),
            ("an icon", "favicon.png", "gzip, br", 200, None, read(os.path.join(site, "favicon.png")), "no-cache"),
            ("a copy is no file of its own", js + ".gz", None, 404, None, None, None),
            ("no such file", "nothing.js", None, 404, None, None, None),
        ]
        for what, path, accept, status, encoding, body, caching in table:
            code, headers, got = fetch(base, path, accept)
            if code != status:
                failures.append(f"{what}: status {code}, expected {status}")
                continue
            if status != 200:
                continue
            if headers.get("Content-Encoding") != encoding:
                failures.append(f"{what}: sent as {headers.get('Content-Encoding')}, expected {encoding}")
            if got != body:
                failures.append(f"{what}: the bytes sent are not the packaged ones ({len(got)} bytes, expected {len(body)})")
            if headers.get("Cache-Control") != caching:
                failures.append(f"{what}: Cache-Control {headers.get('Cache-Control')!r}, expected {caching!r}")

        code, headers, got = fetch(base, "", "gzip")
        page = gzip.decompress(got).decode() if headers.get("Content-Encoding") == "gzip" else got.decode()
        if code != 200 or BOARD_ON_PAGE not in page or js not in page or headers.get("Cache-Control") != "no-cache":
            failures.append(f"the page: {code} {headers.get('Cache-Control')!r}, board marker filled in: {BOARD_ON_PAGE in page}")
        if NO_BOARD not in read(os.path.join(site, "index.html")).decode():
            failures.append("the packaged page itself should carry the empty board marker")
        code, _, got = fetch(base, "", "gzip", etag=headers.get("ETag"))
        if code != 304 or got:
            failures.append(f"the unchanged page asked again: {code} with {len(got)} bytes, expected 304 and none")
    finally:
        log = board.stop()
    if "no board marker" in log:
        failures.append(f"the server did not find the board marker: {log}")


def check_plain_folder(server, build, failures):
    board = Board(server, "--db", os.path.join(os.path.dirname(build), "plain.sqlite"), "--web", build)
    try:
        code, headers, got = fetch(board.url, "", "gzip")
        if code != 200 or headers.get("Content-Encoding") != "gzip" or BOARD_ON_PAGE not in gzip.decompress(got).decode():
            failures.append(f"a plain build's page: {code} {headers.get('Content-Encoding')}")
        code, headers, got = fetch(board.url, "blockshot.data", "gzip")
        if code != 200 or gzip.decompress(got).decode() != GAME_FILES["blockshot.data"] or headers.get("Cache-Control") != "no-cache":
            failures.append(f"a plain build's data: {code} {headers.get('Content-Encoding')} {headers.get('Cache-Control')}")
    finally:
        board.stop()


def check_bad_folder(server, work, failures):
    run = subprocess.run([server, "--port", "0", "--db", os.path.join(work, "bad.sqlite"), "--web", os.path.join(work, "missing")],
                         capture_output=True, text=True, timeout=30)
    lines = run.stderr.strip().splitlines()
    if run.returncode != 1 or len(lines) != 1 or "missing" not in lines[0]:
        failures.append(f"a missing web folder: status {run.returncode}, said {run.stderr!r}")


def main():
    server, web_source, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    build, icons = make_build(web_source, work)
    site = os.path.join(work, "site")
    subprocess.run([sys.executable, os.path.join(web_source, "package.py"), "site", build, icons, site],
                   check=True, capture_output=True)
    failures = []
    check_site(server, site, failures)
    check_plain_folder(server, build, failures)
    check_bad_folder(server, work, failures)
    for failure in failures:
        print("web files test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print("web files test: packaged copies sent as they stand, a year for content-named files, "
              "no-cache and 304 for the page and worker, the page knows the board")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
