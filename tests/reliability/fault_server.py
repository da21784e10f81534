#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A misbehaving server for the score probe. Loopback only.

  fault_server.py MODE CERT KEY   listen on 127.0.0.1, print "PORT <n>", answer
                                  every connection in MODE; exits when stdin closes

Modes:
  garbage       random bytes straight away, no TLS
  reset         the connection is reset (RST) as soon as it is accepted
  tls-garbage   TLS handshake, read the request, answer with bytes that are not HTTP
  tls-reset     TLS handshake, read the request, then reset the connection
  trickle       TLS handshake, read the request, then a valid reply one byte a second
"""
import os
import random
import socket
import ssl
import struct
import sys
import threading
import time


def reset(sock):
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    sock.close()


def read_request(conn):
    data = b""
    conn.settimeout(10)
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            break
        data += chunk


def handle(mode, context, raw):
    try:
        if mode == "garbage":
            raw.sendall(bytes(random.getrandbits(8) for _ in range(4096)))
            time.sleep(0.5)
            raw.close()
            return
        if mode == "reset":
            reset(raw)
            return
        conn = context.wrap_socket(raw, server_side=True)
        read_request(conn)
        if mode == "tls-garbage":
            conn.sendall(b"\x00\xff\xfeNOT HTTP AT ALL\r\n\x07\x08" * 64)
            time.sleep(0.5)
            conn.close()
        elif mode == "tls-reset":
            reset(conn)
        elif mode == "trickle":
            reply = b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 64\r\n\r\n"
            reply += b"x" * 64
            for i in range(len(reply)):
                conn.sendall(reply[i:i + 1])
                time.sleep(1.0)
            conn.close()
    except OSError:
        pass  # the client giving up is part of the test


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    mode, cert, key = sys.argv[1:]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(8)

    def accept_loop():
        while True:
            raw, _ = server.accept()
            threading.Thread(target=handle, args=(mode, context, raw), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()
    sys.stdout.write("PORT %d\n" % server.getsockname()[1])
    sys.stdout.flush()
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
