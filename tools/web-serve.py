#!/usr/bin/env python3
"""Serves the browser edition's folder on 127.0.0.1 for ./play --web.

    tools/web-serve.py FOLDER PORT
    tools/web-serve.py --check PORT     (only: is the port free?)

Answers with gzip where the browser accepts it (the page's weight as it
travels), with the types a web host gives these files, and with an ETag
and a Last-Modified, so that a browser that has a file asks whether it
changed and gets "304 Not Modified" if not. The files in the version's
folder (v.../) never change under their names: they may be kept for a year.
A port that is in use is one line and exit code 2; Ctrl+C stops the server
quietly.
"""
import email.utils
import errno
import gzip
import hashlib
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # the 404
        with open(path, "rb") as f:
            body = f.read()
        modified = os.stat(path).st_mtime
        tag = hashlib.sha256(body).hexdigest()[:20]
        packed = "gzip" in self.headers.get("Accept-Encoding", "")
        if packed:
            body = gzip.compress(body, 9, mtime=0)
            tag += "-gzip"
        etag = f'"{tag}"'
        parts = self.path.split("?", 1)[0].split("/")
        versioned = len(parts) == 3 and parts[1].startswith("v")
        if self._not_modified(etag, modified):
            self.send_response(304)
            self._send_validators(etag, modified, versioned)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self._send_validators(etag, modified, versioned)
        self.end_headers()
        return _Body(body)

    def _not_modified(self, etag, modified):
        asked = self.headers.get("If-None-Match")
        if asked is not None:
            return asked.strip() == "*" or etag in [t.strip() for t in asked.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            return int(modified) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, OverflowError):
            return False

    def _send_validators(self, etag, modified, versioned):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")

    def log_message(self, format, *args):
        pass  # the terminal stays the player's


class _Body:
    """What send_head returns: copied to the client, then closed."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) != 3:
        print("usage: web-serve.py FOLDER PORT", file=sys.stderr)
        return 2
    folder, port_text = sys.argv[1], sys.argv[2]
    try:
        port = int(port_text)
        if not 1 <= port <= 65535:
            raise ValueError
    except ValueError:
        print(f"--port wants a number from 1 to 65535, not '{port_text}'", file=sys.stderr)
        return 2

    def handler(*args, **kwargs):
        return Handler(*args, directory=folder, **kwargs)

    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        if folder == "--check":
            server.server_close()
            return 0
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"port {port} is in use; try ./play --web --port {port + 1 if port < 65535 else 8000}",
                  file=sys.stderr)
        else:
            print(f"cannot serve on port {port}: {error.strerror or error}", file=sys.stderr)
        return 2
    print(f"matka in the browser: http://127.0.0.1:{port}/ (Ctrl+C stops the server)", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
