#!/usr/bin/env python3
"""Serves the browser build: every file with its right type, and a file's precompressed twin
(name.br, name.gz) with its Content-Encoding when the browser accepts it. Nothing outside the
folder is served, whether a path climbs out with ".." or through a symbolic link; many clients
are served at once, and a connection that sends nothing for a while is closed.

Usage: web-server.py DIRECTORY [--port N] [--bind ADDRESS] [--idle-timeout SECONDS]
Port 0 takes a free one; the first line printed names the address served.
"""
import argparse
import email.utils
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".twin": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".mp3": "audio/mpeg",
    ".txt": "text/plain; charset=utf-8",
}
# Best first: brotli packs tighter than gzip.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "PicturePairs"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def local_path(self):
        """The path a request names inside the served folder; ".." never climbs above it."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in posixpath.normpath(path).split("/") if p not in ("", ".", "..")]
        return os.path.join(self.server.directory, *parts)

    def file_inside(self, path):
        """The file `path` names with its links followed, when that lies inside the served
        folder; else None, as for a path that climbs out with ".."."""
        resolved = os.path.realpath(path)
        inside = os.path.commonpath((resolved, self.server.directory)) == self.server.directory
        return resolved if inside and os.path.isfile(resolved) else None

    def respond(self, with_body):
        path = self.local_path()
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        served = self.file_inside(path)
        if not served:
            self.send_error(404, "not found")
            return
        # The type is the name's, even where a link names a file without its extension.
        extension = os.path.splitext(path)[1].lower()
        encoding = None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            twin = self.file_inside(path + suffix) if name in accepted else None
            if twin:
                served, encoding = twin, name
                break
        status = os.stat(served)
        # Names stay the same from build to build, so the browser asks again each time and a
        # matching ETag costs it only the round trip.
        etag = '"%x-%x%s"' % (status.st_mtime_ns, status.st_size, "-" + encoding if encoding else "")
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.common_headers(etag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(status.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Last-Modified", email.utils.formatdate(status.st_mtime, usegmt=True))
        self.common_headers(etag)
        self.end_headers()
        if with_body:
            with open(served, "rb") as file:
                # Straight from the file to the socket: the interpreter's lock is not held while
                # the bytes move, so one large download does not slow the others.
                self.connection.sendfile(file)

    def common_headers(self, etag):
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    # A thread per connection, and room in the queue for a classroom of clients arriving at
    # once: beyond the queue the system drops a client's connection, which retries only after
    # 1, 2, 4 ... seconds.
    request_queue_size = 1024


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0 lets a phone on the same network in)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--idle-timeout", type=float, default=30, metavar="SECONDS",
                        help="close a connection that sends nothing for this long (default 30)")
    options = parser.parse_args()
    if not os.path.isdir(options.directory):
        sys.exit(f"web-server: no folder {options.directory}")
    if not options.idle_timeout > 0:
        sys.exit("web-server: --idle-timeout takes a number of seconds above 0")
    # Each connection's socket gives up waiting after this long, and its thread ends.
    Handler.timeout = options.idle_timeout
    server = Server((options.bind, options.port), Handler)
    server.directory = os.path.realpath(options.directory)
    server.verbose = not options.quiet
    host, port = server.server_address[:2]
    print(f"Serving {server.directory} on http://{host}:{port}/ (port {port})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
