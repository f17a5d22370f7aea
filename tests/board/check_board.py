#!/usr/bin/env python3
"""The board through the real server and the real game, on both stores.

One table of requests is sent to a server on SQLite and to one on a PostgreSQL started for
the test: a try played by the game is accepted with its score and kept; an edited score,
cut events, another day, another game version and bad names are refused, each in one line;
a kept try's replay comes back as sent; the rate limit holds. Both stores must answer every
request alike. Then a second server on the same PostgreSQL must see the same board and add
to it. usage: check_board.py BLOCKSHOT BLOCKSHOT_SERVER WORK_DIR"""
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_client import Board, end_mark, record_try  # noqa: E402
from temp_postgres import TempPostgres  # noqa: E402

POSTS_PER_MINUTE = "9"


class Tries:
    def __init__(self, game, work):
        player = os.path.join(work, "player")
        self.good = record_try(game, player)
        self.old_day = record_try(game, player, day="2026-01-01")
        self.frames, self.score = end_mark(self.good)
        self.day = self.good.split("\n")[2].split()[1]
        lines = self.good.rstrip("\n").split("\n")
        events = [i for i, line in enumerate(lines) if line[:1].isdigit()]
        self.cut = "\n".join(lines[:events[len(events) // 2]] + [lines[-1]]) + "\n"


def flood_then_post(board, replay):
    # Fast requests, so the bucket has no time to refill however slow the checks before were.
    for _ in range(50):
        if board.post(None, None, raw=b"x")[0] == 429:
            break
    return board.post("Cy", replay)


def cases(board, t):
    """(what, expected status, text the answer holds, the answer) for every request."""
    edited = t.good.replace(f"end {t.frames} {t.score}", f"end {t.frames} {t.score + 1}")
    table = [
        ("a good try", 200, f'"verifiedScore":{t.score}', lambda: board.post("Ana", t.good)),
        ("an edited score", 422, "did not play back as sent", lambda: board.post("Bo", edited)),
        ("cut events", 422, "did not play back as sent", lambda: board.post("Bo", t.cut)),
        ("another day", 422, "comes too late", lambda: board.post("Bo", t.old_day)),
        ("another version", 422, "recorded by Blockshot 0.0.", lambda: board.post("Bo", t.good.replace("\ngame ", "\ngame 0.0."))),
        ("an empty name", 400, "1 to 16 characters", lambda: board.post("", t.good)),
        ("a long name", 400, "1 to 16 characters", lambda: board.post("x" * 17, t.good)),
        ("a control character", 400, "control", lambda: board.post("Bo\u0007", t.good)),
        ("not JSON", 400, "JSON object", lambda: board.post(None, None, raw=b"name=Bo")),
        ("the day's board", 200, '"place":1', lambda: board.get(f"api/daily/{t.day}?around=Ana")),
        ("an unknown player", 200, '"player":null', lambda: board.get(f"api/daily/{t.day}?around=Nobody")),
        ("a bad name to look up", 400, "1 to 16 characters", lambda: board.get(f"api/daily/{t.day}?around=")),
        ("no such day", 400, "no such day", lambda: board.get("api/daily/2026-02-30")),
        ("a kept replay", 200, t.good, lambda: board.get(f"api/daily/{t.day}/1/replay")),
        ("a missing replay", 404, "no such try", lambda: board.get(f"api/daily/{t.day}/99/replay")),
        # Nine tries a minute from one address; once they are spent (cheap bad requests count
        # too) a try is turned away before any check.
        ("a try over the limit", 429, "too many tries", lambda: flood_then_post(board, t.good)),
    ]
    return [(what, status, text, request()) for what, status, text, request in table]


def check(results, store, failures):
    for what, status, text, (code, body) in results:
        one_line = "\n" not in body.strip() or what == "a kept replay"
        if code != status or text not in body or not one_line:
            failures.append(f"{store}, {what}: expected {status} with {text!r}, got {code} {body}")


def check_log(log, store, failures):
    # The two checks that failed (the edited score, the cut events) are counted and logged.
    if "refused try 2 from 127.0.0.1" not in log:
        failures.append(f"{store}: the refused checks were not counted in the log:\n{log}")


def main():
    game, server, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    tries = Tries(game, work)
    failures = []

    sqlite = Board(server, "--db", os.path.join(work, "board.sqlite"), "--posts-per-minute", POSTS_PER_MINUTE)
    try:
        on_sqlite = cases(sqlite, tries)
    finally:
        check_log(sqlite.stop(), "SQLite", failures)
    check(on_sqlite, "SQLite", failures)

    with TempPostgres() as postgres:
        first = Board(server, "--postgres", postgres.connection, "--posts-per-minute", POSTS_PER_MINUTE)
        second = None
        try:
            on_postgres = cases(first, tries)
            for (what, _, _, a), (_, _, _, b) in zip(on_sqlite, on_postgres):
                if a != b:
                    failures.append(f"the stores differ on {what}: SQLite {a}, PostgreSQL {b}")
            # A second server on the same database: one board, and it adds to it.
            second = Board(server, "--postgres", postgres.connection)
            board_path = f"api/daily/{tries.day}?around=Ana"
            if second.get(board_path) != first.get(board_path):
                failures.append(f"the second server sees another board: {second.get(board_path)}")
            code, body = second.post("Di", tries.good)
            top = json.loads(first.get(board_path)[1]).get("top", [])
            if code != 200 or [e["name"] for e in top] != ["Ana", "Di"]:
                failures.append(f"a try kept by the second server is not on the first's board: {code} {body}; {top}")
        finally:
            check_log(first.stop(), "PostgreSQL", failures)
            if second:
                second.stop()
        check(on_postgres, "PostgreSQL", failures)

    for failure in failures:
        print("board test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print(f"board test: try of {tries.day} accepted with score {tries.score}, every bad request refused in one "
              "line, SQLite and PostgreSQL alike, two servers on one PostgreSQL share the board")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
