#!/usr/bin/env python3
"""The board through the real server and the real game: a try played by the game is accepted
with its score and kept; an edited score, cut events, another day, another game version and
bad names are refused, each in one line; a kept try's replay comes back as sent; the rate
limit holds. usage: check_board.py BLOCKSHOT BLOCKSHOT_SERVER WORK_DIR"""
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_client import Board, end_mark, record_try  # noqa: E402


def main():
    game, server, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    good = record_try(game, os.path.join(work, "player"))
    old_day = record_try(game, os.path.join(work, "player"), day="2026-01-01")
    frames, score = end_mark(good)
    day = good.split("\n")[2].split()[1]
    lines = good.rstrip("\n").split("\n")
    events = [i for i, l in enumerate(lines) if l[:1].isdigit()]
    cut = "\n".join(lines[:events[len(events) // 2]] + [lines[-1]]) + "\n"
    failures = []

    def expect(what, answer, status, text):
        code, body = answer
        if code != status or text not in body or "\n" in body.strip():
            failures.append(f"{what}: expected {status} with {text!r}, got {code} {body}")

    board = Board(server, "--db", os.path.join(work, "board.sqlite"), "--posts-per-minute", "9")
    try:
        code, body = board.post("Ana", good)
        expect("a good try", (code, body), 200, f'"verifiedScore":{score}')
        entry = json.loads(body) if code == 200 else {}
        expect("an edited score", board.post("Bo", good.replace(f"end {frames} {score}", f"end {frames} {score + 1}")),
               422, "did not play back as sent")
        expect("cut events", board.post("Bo", cut), 422, "did not play back as sent")
        expect("another day", board.post("Bo", old_day), 422, "comes too late")
        expect("another version", board.post("Bo", good.replace("\ngame ", "\ngame 0.0.")), 422, "recorded by Blockshot 0.0.")
        expect("an empty name", board.post("", good), 400, "1 to 16 characters")
        expect("a long name", board.post("x" * 17, good), 400, "1 to 16 characters")
        expect("a control character", board.post("Bo\u0007", good), 400, "control")
        expect("not JSON", board.post(None, None, raw=b"name=Bo"), 400, "JSON object")

        code, body = board.get(f"api/daily/{day}?around=Ana")
        top = json.loads(body) if code == 200 else {}
        if [e["name"] for e in top.get("top", [])] != ["Ana"] or (top.get("player") or {}).get("place") != 1:
            failures.append(f"the board of {day}: {code} {body}")
        code, body = board.get(f"api/daily/{day}/{entry.get('id', 0)}/replay")
        if code != 200 or body != good:
            failures.append(f"the kept replay came back as {code} and {len(body)} bytes, not as sent")
        # Nine tries a minute from one address: the tenth is turned away before any check.
        expect("the tenth try in a minute", board.post("Cy", good), 429, "too many tries")
    finally:
        log = board.stop()
    if "refused try 2 from 127.0.0.1" not in log:
        failures.append(f"the refused checks were not counted in the log:\n{log}")
    for failure in failures:
        print("board test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print(f"board test: try of {day} accepted with score {score}; edited, cut, old, other-version tries, bad names "
              "and the tenth try in a minute refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
