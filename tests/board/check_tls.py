#!/usr/bin/env python3
"""blockshot-server over HTTPS with a certificate of its own, as a board on a home network runs.

A self-signed certificate made the way the README says: a key other users may read is refused
with one line naming it (and nothing of the key in the log); with a private key the server
sends the page over HTTPS to a client that checks the certificate, and the game sends a try
that the board verifies, trusting that certificate through settings.json. Without being told
to trust it, the game refuses the board's certificate and says the board cannot be reached.
usage: check_tls.py BLOCKSHOT BLOCKSHOT_SERVER WEB_SOURCE_DIR WORK_DIR"""
import json
import os
import shutil
import ssl
import subprocess
import sys
import urllib.request

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_client import Board  # noqa: E402
from check_client import SUBMIT_AND_READ, detail, play, printed, try_score  # noqa: E402
from check_web import BOARD_ON_PAGE, make_build  # noqa: E402


def self_signed(work):
    cert, key = os.path.join(work, "board.crt"), os.path.join(work, "board.key")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def player_folder(work, name, settings):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    with open(os.path.join(folder, "settings.json"), "w") as f:
        json.dump(settings, f)
    return folder


def main():
    game, server, web_source, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []

    def expect(what, condition, detail=""):
        if not condition:
            failures.append(f"{what}: {detail}")

    cert, key = self_signed(work)
    with open(key) as f:
        key_body = f.read().splitlines()[1]
    db = os.path.join(work, "board.sqlite")

    os.chmod(key, 0o644)
    run = subprocess.run([server, "--port", "0", "--db", db, "--cert", cert, "--key", key],
                         capture_output=True, text=True, timeout=60)
    expect("a key anyone may read is refused", run.returncode == 1 and f"the key {key} can be read by every user" in
           run.stderr and "chmod 600" in run.stderr and "listening" not in run.stdout, run.stdout + run.stderr)
    expect("the key stays out of the log", key_body not in run.stdout + run.stderr)
    run = subprocess.run([server, "--port", "0", "--db", db, "--cert", cert], capture_output=True, text=True, timeout=60)
    expect("--cert without --key", run.returncode == 2 and "--cert and --key go together" in run.stderr, run.stderr)
    os.chmod(key, 0o600)

    build, _ = make_build(web_source, work)
    board = Board(server, "--db", db, "--web", build, "--cert", cert, "--key", key)
    err = ""
    try:
        expect("the server says it speaks HTTPS", board.url.startswith("https://127.0.0.1:"), board.url)
        checked = ssl.create_default_context(cafile=cert)
        with urllib.request.urlopen(board.url, context=checked, timeout=30) as answer:
            page = answer.read().decode()
        expect("the page over HTTPS knows its board", BOARD_ON_PAGE in page, page[:300])

        trusting = player_folder(work, "trusting", {"playerName": "Tls Ana", "boardCaFile": cert})
        code, out, err = play(game, work, "trusted", SUBMIT_AND_READ, "--data-dir", trusting, "--board", board.url)
        score = try_score(out) if code == 0 else None
        expect("a try sent over HTTPS is verified", code == 0 and
               printed(out, "DailyEnd/Status") == f"VERIFIED {score}, PLACE 1", out + err)

        doubting = player_folder(work, "doubting", {"playerName": "Tls Bo"})
        code, out, err = play(game, work, "untrusted", SUBMIT_AND_READ, "--data-dir", doubting, "--board", board.url)
        expect("a certificate nobody vouched for is not taken", code == 0 and
               printed(out, "DailyEnd/Status") == "THE BOARD CANNOT BE REACHED" and
               "certificate is not one the game trusts" in detail(out), out + err)
    finally:
        err = board.stop()
    expect("the key stays out of the log", key_body not in err)

    for failure in failures:
        print("board TLS test: FAILED:", failure, file=sys.stderr)
    if not failures:
        print("board TLS test: a readable key refused, the page and a verified try over HTTPS against a self-signed "
              "certificate the game was told to trust, and the same board refused without it")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
