#!/usr/bin/env python3
"""The game's own board client against the real server.

A try played by the game and sent with SUBMIT appears on the board with its verified score,
under the name typed once and kept in settings.json; a second try sends without asking the
name again; NAME on the end card and in the main screen's settings list changes the kept
name (no NAME there without a board); a refused try shows the board's reason; a board nobody answers at says so, as does
one that never answers, once the answer limit (a second here) is past; the main
screen shows the top ten and the player's place at two phone sizes; with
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


def menu(game, work, name, lines, *args):
    """The game's main screen with a script; (status, stdout, stderr)."""
    script = os.path.join(work, name + ".script")
    with open(script, "w") as f:
        f.write("wait 0.5\n" + "".join(line + "\n" for line in lines))
    run = subprocess.run([game, "--headless", "--script", script, *args], capture_output=True, text=True, env=ENV,
                         timeout=120)
    return run.returncode, run.stdout, run.stderr


def printed(out, path):
    prefix = path + " = "
    return next((line[len(prefix):] for line in out.splitlines() if line.startswith(prefix)), None)


def detail(out):
    """The board's words as the card shows them, over its lines."""
    lines = (printed(out, "DailyEnd/" + name) for name in ("Detail", "Detail2", "Detail3"))
    return " ".join(line for line in lines if line)


def try_score(out):
    line = next(line for line in out.splitlines() if line.startswith("daily: "))
    return int(line.split(" scored ")[1].split()[0])


def kept_try(out):
    """The replay text of the try a game's output names."""
    line = next(line for line in out.splitlines() if line.startswith("daily: "))
    with open(line.rsplit(" kept in ", 1)[1]) as f:
        return f.read()


def score_of(replay):
    return int(replay.rstrip("\n").rsplit("\n", 1)[1].split()[2])


def check_board_view(game, work, board, good, failures):
    """Eleven players on today's board, the viewer last of them: the main screen shows the
    board's top ten in its order and the viewer's place beneath, at two phone sizes."""
    # A second try with nobody steering: the ship waits in the middle for its end.
    idle = subprocess.run([game, "--headless", "--daily", "--data-dir", os.path.join(work, "idle")],
                          capture_output=True, text=True, env=ENV, timeout=120)
    other = kept_try(idle.stdout)
    high, low = sorted([good, other], key=score_of, reverse=True)
    for n in range(10):
        board.post(f"Player {n + 1}", high)
    board.post("Last", low)
    day = good.split("\n")[2].split()[1]
    status, body = board.get(f"api/daily/{day}?around=Last")
    answer = json.loads(body)
    top = [(f"{e['place']}. {e['name']}", e["score"]) for e in answer["top"]]
    player = answer["player"]
    viewer = os.path.join(work, "viewer")
    os.makedirs(viewer)
    with open(os.path.join(viewer, "settings.json"), "w") as f:
        json.dump({"playerName": "Last"}, f)
    rows = [f"UIMainPanel/Board/Content/Entry{i}" for i in range(1, 11)]
    for screen in ("1080x1920", "720x1280"):
        picture = os.path.join(work, f"board-view-{screen}.png")
        script = os.path.join(work, "view.script")
        with open(script, "w") as f:
            f.write("wait 0.5\n" + "".join(f"print {row}/Name\nprint {row}/Score\n" for row in rows) +
                    f"print UIMainPanel/Board/Content/You\nscreenshot {picture}\n")
        run = subprocess.run([game, "--headless", "--script", script, "--data-dir", viewer, "--screen", screen,
                              "--board", board.url], capture_output=True, text=True, env=ENV, timeout=120)
        # Scores past 999 are drawn short ("1.234K"); below they stand as they are.
        shown = [(printed(run.stdout, f"{row}/Name"), printed(run.stdout, f"{row}/Score")) for row in rows]
        shown = [(name, text if score < 1000 else bool(text)) for (name, text), (_, score) in zip(shown, top)]
        expected = [(name, str(score) if score < 1000 else True) for name, score in top]
        you = printed(run.stdout, "UIMainPanel/Board/Content/You")
        you_expected = f"YOU: PLACE {player['place']} WITH "
        if len(top) != 10 or shown != expected or not (you or "").startswith(you_expected):
            failures.append(f"the board view at {screen}: shows {shown} and {you!r}, the board says {top} and {player}"
                            f"\n{run.stderr}")


SUBMIT_AND_READ = ["click DailyEnd/Submit", "wait 60", "print DailyEnd/Status", "print DailyEnd/Detail",
                   "print DailyEnd/Detail2", "print DailyEnd/Detail3"]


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

    board = Board(server, "--db", os.path.join(work, "board.sqlite"), "--posts-per-minute", "30")
    try:
        player = os.path.join(work, "player")
        # The first SUBMIT asks the name; OK sends the try. All by keys: Tab points at SUBMIT,
        # Return presses it; in the field a letter key is typing, not a command (A would
        # point at CANCEL), Backspace takes a character back, Return is OK.
        # A second Return while the try is on its way starts no new try.
        code, out, err = play(game, work, "first", ["key Tab", "key Return", "type Zoë Bx", "key Backspace", "key A",
                                                    "key Return", "key Return", *SUBMIT_AND_READ[1:]],
                              "--data-dir", player, "--board", board.url)
        first = out
        score = try_score(out) if code == 0 else None
        expect("a submitted try", code == 0 and printed(out, "DailyEnd/Status") == f"VERIFIED {score}, PLACE 1"
               and printed(out, "DailyEnd/Detail") == "ON THE BOARD AS Zoë B", out + err)
        day = next(line for line in out.splitlines() if line.startswith("daily: ")).split()[1] if code == 0 else ""
        status, body = board.get(f"api/daily/{day}?around=Zo%C3%AB%20B")
        top = json.loads(body).get("top", []) if status == 200 else []
        expect("the board shows the try verified", [(e["name"], e["score"]) for e in top] == [("Zoë B", score)], body)
        settings = os.path.join(player, "settings.json")
        kept = json.load(open(settings)).get("playerName") if os.path.exists(settings) else None
        expect("the name is kept in settings.json", kept == "Zoë B", kept)

        # The name is asked once: the next SUBMIT sends at once. A try of another day is
        # refused, and the card shows the board's own reason.
        code, out, err = play(game, work, "refused", SUBMIT_AND_READ, "--data-dir", player, "--board", board.url,
                              "--day", "2026-01-01")
        expect("a refused try", code == 0 and printed(out, "DailyEnd/Status") == "REFUSED BY THE BOARD"
               and "comes too late: the board takes today's" in detail(out), out + err)

        # NAME on the end card changes the kept name, by keys as every other control: a name
        # the board would refuse (a trailing space) is refused on the card, and Esc leaves the
        # name as it was; Tab reaches NAME (after SUBMIT, AGAIN and MAIN MENU), the card
        # opens with the name as it is, and OK keeps the new one, which the next SUBMIT uses.
        # The keys are back on NAME once the card is gone: Return opens it again.
        code, out, err = play(game, work, "renamed", [
            "click DailyEnd/Name", *["key Backspace"] * 5, "type Bo K", "key Backspace", "key Return", "print NameEntry/Problem",
            "key Escape", "print NameEntry", "key Tab", "key Tab", "key Tab", "key Tab",
            "key Return", "print NameEntry/Field/Text", *["key Backspace"] * 5, "type Ana K", "key Return",
            "print DailyEnd/Detail", "key Return", "print NameEntry", "key Escape", *SUBMIT_AND_READ],
            "--data-dir", player, "--board", board.url)
        renamed_score = try_score(out) if code == 0 else None
        details = [line for line in out.splitlines() if line.startswith("DailyEnd/Detail = ")]
        entry_shown = [line for line in out.splitlines() if line.startswith("NameEntry = ")]
        expect("NAME changes the name", code == 0 and entry_shown == ["NameEntry = inactive", "NameEntry = active"]
               and "space" in (printed(out, "NameEntry/Problem") or "")
               and printed(out, "NameEntry/Field/Text") == "Zoë B_"
               and details[:1] == ["DailyEnd/Detail = THE BOARD WILL SHOW YOU AS Ana K"]
               and printed(out, "DailyEnd/Status") == f"VERIFIED {renamed_score}, PLACE 1"
               and details[1:] == ["DailyEnd/Detail = ON THE BOARD AS Ana K"], out + err)
        kept = json.load(open(settings)).get("playerName")
        expect("the changed name is kept in settings.json", kept == "Ana K", kept)
        status, body = board.get(f"api/daily/{day}?around=Ana%20K")
        expect("the board shows the try under the changed name", status == 200 and
               (json.loads(body).get("player") or {}).get("name") == "Ana K", body)

        # NAME in the main screen's settings list opens the same card, holding the kept name.
        code, out, err = menu(game, work, "menu-name", [
            "click UIMainPanel/Settings", "click UIMainPanel/Settings/Dropdown List/Name", "print NameEntry/Field/Text",
            *["key Backspace"] * 5, "type Kim", "key Return", "print NameEntry"],
            "--data-dir", player, "--board", board.url)
        kept = json.load(open(settings)).get("playerName")
        expect("NAME in the settings list", code == 0 and printed(out, "NameEntry/Field/Text") == "Ana K_"
               and printed(out, "NameEntry") == "inactive" and kept == "Kim", f"{kept!r} {out} {err}")

        check_board_view(game, work, board, kept_try(first), failures)
    finally:
        board.stop()

    # Nobody answers where the board should be.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        dead = f"http://127.0.0.1:{probe.getsockname()[1]}/"
    code, out, err = play(game, work, "unreached", SUBMIT_AND_READ, "--data-dir", player, "--board", dead)
    expect("an unreachable board", code == 0 and printed(out, "DailyEnd/Status") == "THE BOARD CANNOT BE REACHED"
           and "cannot be reached" in detail(out), out + err)

    # A board that takes the connection and never answers, with the answer limit set to a
    # second: the card says so well inside ten seconds, and SUBMIT can be pressed again.
    with socket.socket() as silent:
        silent.bind(("127.0.0.1", 0))
        silent.listen(8)
        held = []
        threading.Thread(target=lambda: [held.append(silent.accept()) for _ in range(8)], daemon=True).start()
        impatient = os.path.join(work, "impatient")
        os.makedirs(impatient)
        with open(os.path.join(impatient, "settings.json"), "w") as f:
            json.dump({"playerName": "Quiet", "boardAnswerSeconds": 1}, f)
        code, out, err = play(game, work, "silent", ["click DailyEnd/Submit", "wait 10", "print DailyEnd/Status",
                                                     "print DailyEnd/Detail", "print DailyEnd/Detail2",
                                                     "print DailyEnd/Detail3", "click DailyEnd/Submit",
                                                     "print DailyEnd/Status"],
                              "--data-dir", impatient, "--board", f"http://127.0.0.1:{silent.getsockname()[1]}/")
        statuses = [line for line in out.splitlines() if line.startswith("DailyEnd/Status = ")]
        expect("a board that never answers", code == 0 and statuses == [
            "DailyEnd/Status = THE BOARD CANNOT BE REACHED", "DailyEnd/Status = SENDING YOUR TRY..."]
               and "no answer came within 1 s" in detail(out) and held, out + err)
        for connection, _ in held:
            connection.close()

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
    code, out, err = menu(game, work, "menu-boardless", ["click UIMainPanel/Settings",
                                                         "click UIMainPanel/Settings/Dropdown List/Name"],
                          "--data-dir", os.path.join(work, "none"))
    expect("no board, no NAME in the settings list", code == 1 and "Dropdown List/Name" in err, out + err)

    for failure in failures:
        print("board client test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print(f"board client test: a try of {day} verified at {score} and shown under its typed name, a refusal, "
              "an unreachable and a silent board shown as such, nothing sent without SUBMIT, no SUBMIT without a board, the main screen shows the top ten and the place")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
