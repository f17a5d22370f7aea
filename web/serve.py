#!/usr/bin/env python3
"""Serves the built page from one folder and prints its address as a single line.

usage: serve.py FOLDER [--host ADDR] [--port N]   (port 0: any free port)
"""
import argparse
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must not meet a stale half in the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    handler = functools.partial(QuietHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    print(f"http://{options.host}:{server.server_address[1]}/blockshot.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
