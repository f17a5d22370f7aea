#!/usr/bin/env python3
"""The web build's two packaging steps.

  package.py assets NATIVE_ASSETS OUT STAMP  the asset folder the page downloads: the native
                                             build's, with Ogg Vorbis for WAV, recompressed
                                             PNGs, the font cut to the glyphs the game can
                                             draw, and no desktop icons
  package.py site BIN ICONS OUT [--salt S]   the site to serve: files named by their content,
                                             the manifest, icons, the service worker, and a
                                             gzip and a brotli copy of everything compressible

Both steps redo only what changed. They need oggenc (vorbis-tools), optipng, pyftsubset
(fonttools) and brotli, which scripts/setup installs.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# Every glyph the game may draw: its own texts (added from the assets), numbers and the
# scores' suffixes, and whatever a save or file problem may say (paths, system messages).
FONT_RANGES = "U+0020-017F,U+2000-206F,U+2190-21FF,U+2212,U+25A0-25FF"
TEXT_SUFFIXES = (".json", ".xml", ".txt")
# A quality that keeps the synthesised tones clean; the music is the bulk of the bytes.
OGG_QUALITY = "3"
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg")
HASH_LENGTH = 12


class PackagingError(Exception):
    pass


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise PackagingError(f"{command[0]} failed on {command[-1]}: {result.stderr.strip()[-400:]}")


def up_to_date(target, source):
    return os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source)


class Changes:
    """Counts the files a step wrote, so the game is linked again only when one was."""
    def __init__(self):
        self.count = 0

    def made(self, target, source):
        if up_to_date(target, source):
            return False
        self.count += 1
        return True


def text_characters(folder):
    """Every character outside ASCII that the asset folder's texts hold, as U+ codes."""
    seen = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(TEXT_SUFFIXES):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    seen.update(c for c in f.read() if ord(c) > 0x7E)
    return ",".join(f"U+{ord(c):04X}" for c in sorted(seen))


def web_asset(source, target, folder, context):
    """Makes `target` from `source` (one file of the native asset folder); returns the path
    written, or None when the file stays out of the web's folder."""
    relative = os.path.relpath(source, folder)
    top = relative.split(os.sep)[0]
    if top in ("Icons", "CMakeFiles") or relative.endswith((".cmake", ".stamp")):
        return None
    changes = context["changes"]
    if source.endswith(".wav"):
        target = target[:-4] + ".ogg"
        if changes.made(target, source):
            run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-o", target, source])
    elif source.endswith(".png"):
        if changes.made(target, source):
            shutil.copyfile(source, target + ".part")
            run(["optipng", "-quiet", "-o2", "-strip", "all", target + ".part"])
            os.replace(target + ".part", target)
    elif source.endswith(".ttf"):
        if changes.made(target, source):
            unicodes = FONT_RANGES + ("," + context["characters"] if context["characters"] else "")
            run(["pyftsubset", source, "--unicodes=" + unicodes, "--layout-features=*",
                 "--output-file=" + target])
    elif changes.made(target, source):
        shutil.copyfile(source, target)
    return target


def make_assets(native, out, stamp):
    if not os.path.isfile(os.path.join(native, "Scenes", "Main.json")):
        raise PackagingError(f"no game assets in {native} (expected Scenes/Main.json)")
    changes = Changes()
    context = {"characters": text_characters(native), "changes": changes}
    wanted = set()
    pairs = []
    for root, _, files in os.walk(native):
        for name in files:
            source = os.path.join(root, name)
            target = os.path.join(out, os.path.relpath(source, native))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            pairs.append((source, target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for written in pool.map(lambda p: web_asset(p[0], p[1], native, context), pairs):
            if written:
                wanted.add(os.path.abspath(written))
    # Files the native folder no longer has go too, or the page would ship them.
    for root, dirs, files in os.walk(out, topdown=False):
        for name in files:
            path = os.path.abspath(os.path.join(root, name))
            if path not in wanted:
                os.remove(path)
                changes.count += 1
        for name in dirs:
            path = os.path.join(root, name)
            if not os.listdir(path):
                os.rmdir(path)
    if changes.count or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write(f"{changes.count} files changed\n")


def content_name(path):
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:HASH_LENGTH]
    stem, ext = os.path.splitext(os.path.basename(path))
    return f"{stem}.{digest}{ext}", digest


def write_if_changed(path, data):
    data = data.encode() if isinstance(data, str) else data
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def precompress(path):
    """Gzip and brotli copies beside the file, for servers that send them as they stand."""
    if not up_to_date(path + ".gz", path):
        with open(path, "rb") as f, open(path + ".gz", "wb") as raw, \
                gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
            shutil.copyfileobj(f, out)
    if not up_to_date(path + ".br", path):
        run(["brotli", "--force", "--best", "--output=" + path + ".br", path])
        os.utime(path + ".br")  # brotli gives the copy its source's time, cut to the second


MANIFEST = {
    "name": "Blockshot",
    "short_name": "Blockshot",
    "description": "A portrait arcade shooter: steer the ship, break the falling blocks.",
    "start_url": "./",
    "scope": "./",
    "id": "./",
    "display": "fullscreen",
    "orientation": "portrait",
    "background_color": "#000000",
    "theme_color": "#0b0e24",
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}
ICONS = {"icon-192.png": "blockshot-192.png", "icon-512.png": "blockshot-512.png",
         "icon-maskable-512.png": "blockshot-maskable-512.png", "favicon.png": "blockshot-32.png",
         "apple-touch-icon.png": "blockshot-touch-180.png"}


def make_site(bin_dir, icons, out, salt):
    os.makedirs(out, exist_ok=True)
    page = os.path.join(bin_dir, "blockshot.html")
    if not os.path.isfile(page):
        raise PackagingError(f"no web build in {bin_dir} (expected blockshot.html)")
    files = {}
    digests = []
    for name in ("blockshot.js", "blockshot.wasm", "blockshot.data"):
        versioned, digest = content_name(os.path.join(bin_dir, name))
        files[name] = versioned
        digests.append(digest)
        target = os.path.join(out, versioned)
        if not os.path.exists(target):
            shutil.copyfile(os.path.join(bin_dir, name), target)
    for name, source in ICONS.items():
        source = os.path.join(icons, source)
        if not os.path.isfile(source):
            raise PackagingError(f"no icon {source}: the asset generator draws it")
        if not up_to_date(os.path.join(out, name), source):
            shutil.copyfile(source, os.path.join(out, name))
    version = hashlib.sha256("".join(digests + [salt]).encode()).hexdigest()[:HASH_LENGTH]

    with open(page, encoding="utf-8") as f:
        html = f.read()
    start = 'var Module = {};'
    if start not in html or 'src="blockshot.js"' not in html:
        raise PackagingError(f"{page} does not start the game as the shell does")
    html = html.replace(start, "var Module = " + json.dumps({"version": version, "files": files}) + ";")
    html = html.replace('src="blockshot.js"', f'src="{files["blockshot.js"]}"')
    write_if_changed(os.path.join(out, "index.html"), html)
    write_if_changed(os.path.join(out, "manifest.webmanifest"), json.dumps(MANIFEST, indent=1) + "\n")

    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    cached = ["./", "manifest.webmanifest", *ICONS, *files.values()]
    worker = worker.replace("self.VERSION", json.dumps(version)).replace("self.FILES", json.dumps(cached))
    write_if_changed(os.path.join(out, "sw.js"), worker)

    keep = {"index.html", "manifest.webmanifest", "sw.js", *ICONS, *files.values()}
    for name in os.listdir(out):
        if re.sub(r"\.(gz|br)$", "", name) not in keep:
            os.remove(os.path.join(out, name))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(precompress, [os.path.join(out, n) for n in sorted(keep) if n.endswith(COMPRESSIBLE)]))
    return version


def main():
    parser = argparse.ArgumentParser()
    steps = parser.add_subparsers(dest="step", required=True)
    assets = steps.add_parser("assets")
    assets.add_argument("native")
    assets.add_argument("out")
    assets.add_argument("stamp", help="touched when the folder changed, for the link to depend on")
    site = steps.add_parser("site")
    site.add_argument("bin")
    site.add_argument("icons")
    site.add_argument("out")
    site.add_argument("--salt", default="", help="makes a new version of unchanged files (tests)")
    options = parser.parse_args()
    try:
        if options.step == "assets":
            make_assets(options.native, options.out, options.stamp)
        else:
            print(make_site(options.bin, options.icons, options.out, options.salt))
    except (PackagingError, OSError) as error:
        print(f"package.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
