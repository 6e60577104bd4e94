#!/usr/bin/env python3
"""Serves the browser edition's folder on 127.0.0.1 for ./play --web.

    tools/web-serve.py FOLDER PORT
    tools/web-serve.py --check PORT     (only: is the port free?)

Answers with gzip where the browser accepts it (the page's weight as it
travels), with the types a web host gives these files. A port that is in
use is one line and exit code 2; Ctrl+C stops the server quietly.
"""
import errno
import gzip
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
            path = os.path.join(path, "index.html")
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts_gzip or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)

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
