#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""HTTPS server for the score probe tests. Loopback only.

  probe_server.py certs DIR OPENSSL [HOST]
                                      make a test CA and two server certificates in DIR
                                      (a third, buildhost.{pem,key}, for DNS:HOST if given)
  probe_server.py serve CERT KEY [PORT]
                                      serve on 127.0.0.1 (PORT, else a free one), print
                                      {"port": n}, then one JSON line per request; exits
                                      when stdin closes

Paths (any method):
  /games/tessarin/testapi.php   200, UTF-8 text
  /target                       200, "moved:<method>"
  /status/<code>                <code> with a short body
  /redirect/<code>              <code> to /target
  /loop                         302 to itself, forever
  /stall                        reads the request, never answers
  /drip                         declares 100000 bytes, sends one every 50 ms
  /charset/<declared>/<actual>  fixed text encoded as <actual>, Content-Type charset
                                <declared> ("none": no parameter)
  /big/<n>                      n bytes with Content-Length
  /chunked/<n>                  n bytes chunked, no length (n < 0: endless)
  /flood-headers                200, then 1 KB header lines that never end
"""
import http.server
import json
import os
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

TEXT = "Привіт, світе"
OK_BODY = "testapi: привіт"

_lock = threading.Lock()
_connections = 0


def emit(record):
    with _lock:
        sys.stdout.write(json.dumps(record) + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive, so a reused connection would show

    def setup(self):
        global _connections
        super().setup()
        with _lock:
            _connections += 1
            self.conn_id = _connections

    def log_message(self, *args):
        pass

    def send_body(self, code, body, ctype="text/plain; charset=utf-8", extra=()):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        path = urllib.parse.unquote(self.path)
        emit({"conn": self.conn_id, "method": self.command, "path": path,
              "contentType": self.headers.get("Content-Type"),
              "body": body.decode("latin-1")})
        parts = path.strip("/").split("/")
        try:
            self.route(path, parts)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def route(self, path, parts):
        if path == "/games/tessarin/testapi.php":
            self.send_body(200, OK_BODY.encode("utf-8"))
        elif path == "/target":
            self.send_body(200, ("moved:" + self.command).encode("ascii"))
        elif parts[0] == "status":
            code = int(parts[1])
            self.send_body(code, ("status %d" % code).encode("ascii"))
        elif parts[0] == "redirect":
            self.send_body(int(parts[1]), b"", extra=[("Location", "/target")])
        elif path == "/loop":
            self.send_body(302, b"", extra=[("Location", "/loop")])
        elif path == "/stall":
            time.sleep(60)
            self.close_connection = True
        elif path == "/drip":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            for _ in range(100000):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(0.05)
        elif parts[0] == "charset":
            declared, actual = parts[1], parts[2]
            ctype = "text/plain" if declared == "none" else "text/plain; charset=" + declared
            self.send_body(200, TEXT.encode(actual), ctype)
        elif parts[0] == "big":
            self.send_body(200, b"a" * int(parts[1]))
        elif parts[0] == "chunked":
            left = int(parts[1])
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            while left != 0:
                n = 65536 if left < 0 else min(left, 65536)
                self.wfile.write(b"%x\r\n" % n + b"b" * n + b"\r\n")
                left = left if left < 0 else left - n
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/flood-headers":
            self.wfile.write(b"HTTP/1.1 200 OK\r\n")
            line = b"X-Flood: " + b"f" * 1014 + b"\r\n"
            lines = line * 64
            while True:
                self.wfile.write(lines)
        else:
            self.send_body(404, b"no such path")

    do_GET = do_POST = do_HEAD = do_PUT = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # failed handshakes are part of the tests


def serve(cert, key, port=0):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = Server(("127.0.0.1", port), Handler)
    # The handshake runs in the connection's thread, on its first read.
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                        do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    emit({"port": server.server_address[1]})
    sys.stdin.read()  # the test closes stdin (or dies): stop
    os._exit(0)


def certs(folder, openssl, host=None):
    def run(*args):
        subprocess.run([openssl, *args], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", "-new", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
        "-subj", "/CN=Tessarin probe test CA",
        "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    leaves = [("server", "IP:127.0.0.1", "2"), ("otherhost", "DNS:other.invalid", "3")]
    if host:
        leaves.append(("buildhost", "DNS:" + host, "4"))
    for name, san, serial in leaves:
        with open(os.path.join(folder, name + ".ext"), "w") as ext:
            ext.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n" % san)
        run("req", "-new", *ec, "-keyout", name + ".key", "-out", name + ".csr",
            "-subj", "/CN=" + san.split(":", 1)[1])
        run("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-set_serial", serial, "-days", "2", "-out", name + ".pem", "-extfile", name + ".ext")


if __name__ == "__main__":
    if len(sys.argv) in (4, 5) and sys.argv[1] == "certs":
        certs(*sys.argv[2:])
    elif len(sys.argv) in (4, 5) and sys.argv[1] == "serve":
        serve(sys.argv[2], sys.argv[3], *map(int, sys.argv[4:]))
    else:
        sys.exit(__doc__)
