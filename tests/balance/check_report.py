#!/usr/bin/env python3
"""The balance report as CI sees it, with a handful of runs: the page and the picture exist
and hold every profile, and a profile file can name things but never run or write them.

    check_report.py BALANCE_SCRIPT GAME_BINARY OUT_FOLDER
"""
import json
import shutil
import struct
import subprocess
import sys
from pathlib import Path

# Every level to 2 (attack starts at 1, the others at 0), which keeps the smoke test cheap.
DEFAULT_PROFILES = ["fresh save", "attack 2", "speed 1", "speed 2", "more 1", "more 2", "crit 1", "crit 2", "even spend"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def png_texts(path):
    raw = path.read_bytes()
    check(raw[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    texts, at = {}, 8
    while at + 8 <= len(raw):
        length, kind = struct.unpack(">I", raw[at:at + 4])[0], raw[at + 4:at + 8]
        body = raw[at + 8:at + 8 + length]
        if kind == b"iTXt":
            key, _, rest = body.partition(b"\0")
            texts[key.decode("latin-1")] = rest[2:].partition(b"\0")[2].partition(b"\0")[2].decode("utf-8")
        at += 12 + length
    return texts


def run(balance, game, out, *extra):
    # From the report folder, so a name that ran as a command would leave its file there.
    return subprocess.run([sys.executable, balance, "--runs", "1", "--levels", "2", "--jobs", "2", "--game", game, "--out", str(out), *extra],
                          capture_output=True, text=True, cwd=out.parent)


def report_holds(out, names):
    page = (out / "index.html").read_text(encoding="utf-8")
    check("Bot player." in page and "not a person" in page, "the page says a bot played")
    texts = png_texts(out / "summary.png")
    check("not a person" in texts.get("Description", ""), "the picture says a bot played")
    check(texts.get("Profiles", "").split("\n") == names, f"the picture holds the profiles {names}: {texts.get('Profiles')!r}")
    return page


def main():
    balance, game, out = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    done = run(balance, game, out / "default")
    check(done.returncode == 0, f"the default report is made: {done.stderr[-500:]}")
    if done.returncode == 0:
        page = report_holds(out / "default", DEFAULT_PROFILES)
        for name in DEFAULT_PROFILES:
            check(f"<td>{name}</td>" in page, f"the page lists {name}")
        check("price ÷ median" in page and "<td>crit</td><td>2</td>" in page, "the page judges every level")

    # Names full of what a shell, a page or gnuplot would act on stay text.
    marker = out / "touched"
    tricky = ['<b>bold</b> "$(touch touched)"', "'; system('touch touched'); '"]
    profiles = out / "tricky.json"
    profiles.write_text(json.dumps([{"name": tricky[0], "levels": {"attack": 2}}, {"name": tricky[1], "levels": {}}]))
    done = run(balance, game, out / "tricky", "--profiles", str(profiles))
    check(done.returncode == 0, f"a report of oddly named profiles is made: {done.stderr[-500:]}")
    if done.returncode == 0:
        page = report_holds(out / "tricky", tricky)
        check("<b>bold</b>" not in page and "&lt;b&gt;bold&lt;/b&gt;" in page, "names are escaped on the page")
    check(not marker.exists(), "no name ran as a command")

    # A bad file stops before anything plays, naming the file and the profile.
    for content, says in ((json.dumps([{"name": "x", "levels": {"attack": -1}}]), "profile 1: attack needs a whole number"),
                          (json.dumps([{"name": "x", "levels": {"armour": 1}}]), "profile 1: no attribute \"armour\""),
                          ("[{", "not a profile file")):
        profiles.write_text(content)
        done = run(balance, game, out / "bad", "--profiles", str(profiles))
        check(done.returncode != 0 and str(profiles) in done.stderr and says in done.stderr,
              f"a bad profile file is refused with '{says}': {done.stderr.strip()}")
    check(not (out / "bad").exists(), "a refused file makes no report")

    for f in failures:
        print(f"FAILED: {f}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
