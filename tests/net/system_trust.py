#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's probe against its build host, trusted through the system store.

  system_trust.py PROBE SERVER_SCRIPT OPENSSL HOST

A test CA is made here; the probe gets no certificate handed in. As root, in a
private mount and network namespace (unshare -mn, loopback only):
  1. /etc/hosts maps HOST to 127.0.0.1, an HTTPS server for HOST listens on
     127.0.0.1:443, the system store is left as it is: the probe must fail the
     certificate check and send nothing.
  2. a copy of /etc/ssl/certs with the test CA added (its hash link and the
     ca-certificates bundle) is bound over /etc/ssl/certs: the probe must reach
     the server, POST its form and return the reply.
Exit 0 passed, 1 failed, 77 skipped (not root, or no unshare).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
OK_BODY = "testapi: привіт"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run_probe(probe):
    env = {k: v for k, v in os.environ.items() if not k.startswith("SSL_CERT")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    done = subprocess.run([probe], env=env, stdout=subprocess.PIPE, timeout=90)
    if done.returncode != 0:
        fail("probe exited with %d" % done.returncode)
    return done.stdout.decode("utf-8")


def bind(source, target):
    subprocess.run(["mount", "--bind", source, target], check=True)


def requests_of(server):
    """Stops the server and returns the requests it reported."""
    server.stdin.close()
    out = server.stdout.read()
    server.wait(timeout=10)
    records = [json.loads(line) for line in out.decode("utf-8").splitlines() if line]
    return [r for r in records if "method" in r]


def inside(probe, server_script, openssl, host, folder):
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)

    hosts = os.path.join(folder, "hosts")
    with open(hosts, "w") as f:
        f.write("127.0.0.1 localhost\n127.0.0.1 %s\n" % host)
    bind(hosts, "/etc/hosts")

    def serve():
        server = subprocess.Popen(
            [sys.executable, server_script, "serve", os.path.join(folder, "buildhost.pem"),
             os.path.join(folder, "buildhost.key"), "443"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        first = json.loads(server.stdout.readline())
        if first.get("port") != 443:
            fail("server did not start on 443: %r" % first)
        return server

    # 1. The test CA is not trusted yet: the handshake must fail.
    server = serve()
    reply = run_probe(probe)
    seen = requests_of(server)
    if reply != "" or seen:
        fail("probe to an untrusted server returned %r, server saw %r" % (reply, seen))

    # 2. The test CA in the system store, as update-ca-certificates would put it.
    certs = os.path.join(folder, "certs")
    shutil.copytree("/etc/ssl/certs", certs, symlinks=True)
    ca = os.path.join(folder, "ca.pem")
    shutil.copy(ca, os.path.join(certs, "tessarin-test-ca.pem"))
    digest = subprocess.run([openssl, "x509", "-hash", "-noout", "-in", ca], check=True,
                            stdout=subprocess.PIPE).stdout.decode().strip()
    n = 0
    while os.path.lexists(os.path.join(certs, "%s.%d" % (digest, n))):
        n += 1
    os.symlink("tessarin-test-ca.pem", os.path.join(certs, "%s.%d" % (digest, n)))
    bundle = os.path.join(certs, "ca-certificates.crt")
    if os.path.islink(bundle):
        os.unlink(bundle)
        shutil.copy("/etc/ssl/certs/ca-certificates.crt", bundle)
    with open(bundle, "a") as out, open(ca) as pem:
        out.write(pem.read())
    bind(certs, "/etc/ssl/certs")

    server = serve()
    reply = run_probe(probe)
    seen = requests_of(server)
    if reply != OK_BODY:
        fail("probe through the system store returned %r, not %r" % (reply, OK_BODY))
    posts = [(r["method"], r["path"], r["body"]) for r in seen]
    if posts != [("POST", "/games/tessarin/testapi.php", "wmfp=9084")]:
        fail("server saw %r" % posts)
    print("PASS: untrusted refused; trusted through the system store reached %s" % host)


def main():
    if len(sys.argv) == 7 and sys.argv[1] == "--inside":
        inside(*sys.argv[2:])
        return
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    probe, server_script, openssl, host = sys.argv[1:]
    if os.geteuid() != 0 or not shutil.which("unshare") or not shutil.which("ip"):
        print("SKIP: needs root, unshare and ip for a private mount and network namespace")
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, server_script, "certs", folder, openssl, host],
                       check=True)
        done = subprocess.run(["unshare", "-mn", sys.executable, os.path.abspath(__file__),
                               "--inside", probe, server_script, openssl, host, folder])
        sys.exit(done.returncode)


if __name__ == "__main__":
    main()
