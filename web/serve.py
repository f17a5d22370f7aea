#!/usr/bin/env python3
"""Serves the packaged site (or a plain build folder) and prints the page's address as a single
line.

usage: serve.py FOLDER [--host ADDR] [--port N] [--https [--cert FILE --key FILE]]
  (port 0: any free port)

Files named by their content are kept by browsers for a year; the page, its manifest and its
service worker are checked every time. A file with a gzip or brotli copy beside it is sent
as that copy to a browser that takes it.

A phone on the local network only offers the service worker and installation to a secure
page: --https serves HTTPS with the given certificate, or with a self-signed one for the
host made once (openssl) and kept in ~/.cache/blockshot-web/tls/. Accepting the browser's
warning is enough to play, not to install: browsers register no service worker on a page
whose certificate they do not trust. To install the page, copy the .crt file (never the key)
to the phone and install it there as a trusted (CA) certificate.
"""
import argparse
import functools
import http.server
import ipaddress
import os
import re
import ssl
import subprocess
import sys

VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        self._encoding = None
        if os.path.isfile(path):
            accepted = {e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")}
            for name, suffix in ENCODINGS:
                if name in accepted and os.path.isfile(path + suffix):
                    self._encoding = name, path + suffix, path
                    break
        if not self._encoding:
            return super().send_head()
        name, packed, plain = self._encoding
        handle = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(plain))
        self.send_header("Content-Encoding", name)
        self.send_header("Content-Length", str(os.fstat(handle.fileno()).st_size))
        self.end_headers()
        return handle

    def end_headers(self):
        if VERSIONED.search(self.path.split("?")[0]):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def self_signed(host):
    """A certificate and key for `host`, made once and kept."""
    folder = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "blockshot-web", "tls")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    safe = re.sub(r"[^0-9A-Za-z.-]", "_", host)
    cert, key = os.path.join(folder, safe + ".crt"), os.path.join(folder, safe + ".key")
    if not (os.path.isfile(cert) and os.path.isfile(key)):
        try:
            ipaddress.ip_address(host)
            name = "IP:" + host
        except ValueError:
            name = "DNS:" + host
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "825",
                        "-subj", "/CN=" + host, "-addext", "subjectAltName=" + name,
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        os.chmod(key, 0o600)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--https", action="store_true", help="serve HTTPS (self-signed unless --cert/--key)")
    parser.add_argument("--cert", help="PEM certificate for --https")
    parser.add_argument("--key", help="PEM private key for --https")
    options = parser.parse_args()
    if bool(options.cert) != bool(options.key):
        parser.error("--cert and --key go together")
    if options.cert and not options.https:
        parser.error("--cert and --key need --https")
    # The packaged site's page is its index; a plain build folder's is the linker's page.
    page = "" if os.path.isfile(os.path.join(options.folder, "index.html")) else "blockshot.html"
    handler = functools.partial(SiteHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    scheme = "http"
    if options.https:
        cert, key = (options.cert, options.key) if options.cert else self_signed(options.host)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(cert, key)
        # The handshake happens in the request's own thread, so one slow client holds up no other.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        scheme = "https"
    host = f"[{options.host}]" if ":" in options.host else options.host
    print(f"{scheme}://{host}:{server.server_address[1]}/{page}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
