#!/usr/bin/env python3
"""The game's own board client against the real server.

A try played by the game and sent with SUBMIT appears on the board with its verified score,
under the name typed once and kept in settings.json; a second try sends without asking the
name again; a refused try shows the board's reason; a board nobody answers at says so; with
no board there is no SUBMIT, and with a board but no SUBMIT nothing is sent.
usage: check_client.py BLOCKSHOT BLOCKSHOT_SERVER WORK_DIR"""
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_client import Board  # noqa: E402

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def play(game, work, name, lines, *args):
    """One autoplayed daily try with a script for its end card; (status, stdout, stderr)."""
    script = os.path.join(work, name + ".script")
    with open(script, "w") as f:
        f.write("await DailyEnd 600\n" + "".join(line + "\n" for line in lines))
    run = subprocess.run([game, "--headless", "--daily", "--autoplay", "--script", script, *args],
                         capture_output=True, text=True, env=ENV, timeout=300)
    return run.returncode, run.stdout, run.stderr


def printed(out, path):
    prefix = path + " = "
    return next((line[len(prefix):] for line in out.splitlines() if line.startswith(prefix)), None)


def try_score(out):
    line = next(line for line in out.splitlines() if line.startswith("daily: "))
    return int(line.split(" scored ")[1].split()[0])


SUBMIT_AND_READ = ["click DailyEnd/Submit", "wait 60", "print DailyEnd/Status", "print DailyEnd/Detail"]


class CountingBoard(http.server.BaseHTTPRequestHandler):
    """A board that only counts what reaches it."""
    requests = []

    def do_GET(self):
        CountingBoard.requests.append(self.path)
        self.send_error(404)

    do_POST = do_GET

    def log_message(self, *args):
        pass


def main():
    game, server, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []

    def expect(what, condition, detail=""):
        if not condition:
            failures.append(f"{what}: {detail}")

    board = Board(server, "--db", os.path.join(work, "board.sqlite"))
    try:
        player = os.path.join(work, "player")
        # The first SUBMIT asks the name; OK sends the try.
        code, out, err = play(game, work, "first", ["click DailyEnd/Submit", "type Zoë B", "wait 0.1",
                                                    "click NameEntry/Ok", *SUBMIT_AND_READ[1:]],
                              "--data-dir", player, "--board", board.url)
        score = try_score(out) if code == 0 else None
        expect("a submitted try", code == 0 and printed(out, "DailyEnd/Status") == f"VERIFIED {score}, PLACE 1"
               and printed(out, "DailyEnd/Detail") == "ON THE BOARD AS Zoë B", out + err)
        day = next(line for line in out.splitlines() if line.startswith("daily: ")).split()[1] if code == 0 else ""
        status, body = board.get(f"api/daily/{day}?around=Zo%C3%AB%20B")
        top = json.loads(body).get("top", []) if status == 200 else []
        expect("the board shows the try verified", [(e["name"], e["score"]) for e in top] == [("Zoë B", score)], body)
        with open(os.path.join(player, "settings.json")) as f:
            expect("the name is kept", json.load(f).get("playerName") == "Zoë B")

        # The name is asked once: the next SUBMIT sends at once. A try of another day is
        # refused, and the card shows the board's own reason.
        code, out, err = play(game, work, "refused", SUBMIT_AND_READ, "--data-dir", player, "--board", board.url,
                              "--day", "2026-01-01")
        expect("a refused try", code == 0 and printed(out, "DailyEnd/Status") == "REFUSED BY THE BOARD"
               and "comes too late" in (printed(out, "DailyEnd/Detail") or ""), out + err)
    finally:
        board.stop()

    # Nobody answers where the board should be.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        dead = f"http://127.0.0.1:{probe.getsockname()[1]}/"
    code, out, err = play(game, work, "unreached", SUBMIT_AND_READ, "--data-dir", player, "--board", dead)
    expect("an unreachable board", code == 0 and printed(out, "DailyEnd/Status") == "THE BOARD CANNOT BE REACHED"
           and "cannot be reached" in (printed(out, "DailyEnd/Detail") or ""), out + err)

    # With a board but no SUBMIT, the board hears nothing; with none, there is no SUBMIT.
    counting = http.server.ThreadingHTTPServer(("127.0.0.1", 0), CountingBoard)
    threading.Thread(target=counting.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{counting.server_address[1]}/"
    code, out, err = play(game, work, "unsent", ["wait 5"], "--data-dir",
                          os.path.join(work, "quiet"), "--board", url)
    counting.shutdown()
    expect("no SUBMIT, nothing sent", code == 0 and CountingBoard.requests == [], f"{CountingBoard.requests} {err}")
    code, out, err = play(game, work, "boardless", ["click DailyEnd/Submit"], "--data-dir", os.path.join(work, "none"))
    expect("no board, no SUBMIT", code == 1 and "DailyEnd/Submit" in err, out + err)

    for failure in failures:
        print("board client test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print(f"board client test: a try of {day} verified at {score} and shown under its typed name, a refusal "
              "and an unreachable board shown as such, nothing sent without SUBMIT, no SUBMIT without a board")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
