#!/usr/bin/env python3
"""Holds many idle keep-alive connections and slowloris connections open against a server
while timing normal requests; prints the slowest normal answer and the server's peak RSS.

usage: idle_clients.py PORT SERVER_PID IDLE SLOW SECONDS
"""
import selectors
import socket
import sys
import time

port, pid, idle_count, slow_count, seconds = (int(a) for a in sys.argv[1:6])
DEVICE = "00000001-0000-4000-8000-000000000001"
REQUEST = ("GET /id/leaderboard/get_top?device_id=%s&game_name=PLINDO HTTP/1.1\r\n"
           "Host: bench\r\n\r\n" % DEVICE).encode()


def rss_kb():
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def connect():
    sock = socket.create_connection(("127.0.0.1", port))
    sock.setblocking(False)
    return sock


def read_answer(sock, deadline):
    """Reads one whole answer (headers and Content-Length body)."""
    sock.setblocking(True)
    data = b""
    while time.monotonic() < deadline:
        sock.settimeout(max(0.001, deadline - time.monotonic()))
        chunk = sock.recv(65536)
        if not chunk:
            break
        data += chunk
        head, sep, body = data.partition(b"\r\n\r\n")
        if sep:
            for line in head.split(b"\r\n"):
                if line.lower().startswith(b"content-length:"):
                    if len(body) >= int(line.split(b":")[1]):
                        return data
    raise RuntimeError("no whole answer")


# Idle keep-alive clients: each is answered once, then says nothing more.
idle = []
for _ in range(idle_count):
    sock = connect()
    idle.append(sock)
    sock.setblocking(True)
    sock.sendall(REQUEST)
    read_answer(sock, time.monotonic() + 10)

# Slowloris clients: a header line every second, never finishing; reconnect when cut off.
selector = selectors.DefaultSelector()
slow = {}
def open_slow():
    sock = connect()
    try:
        sock.send(b"GET /id/leaderboard/get_top HTTP/1.1\r\n")
    except OSError:
        pass
    slow[sock.fileno()] = sock
    selector.register(sock, selectors.EVENT_READ)
for _ in range(slow_count):
    open_slow()

worst = 0.0
samples = 0
peak_rss = rss_kb()
reconnects = 0
end = time.monotonic() + seconds
last_trickle = 0.0
while time.monotonic() < end:
    now = time.monotonic()
    if now - last_trickle >= 1.0:
        last_trickle = now
        for sock in list(slow.values()):
            try:
                sock.send(b"X-Slow: 1\r\n")
            except OSError:
                pass
    for key, _ in selector.select(timeout=0):
        sock = key.fileobj
        try:
            gone = not sock.recv(4096)
        except OSError:
            gone = True
        if gone:
            selector.unregister(sock)
            del slow[sock.fileno()]
            sock.close()
            reconnects += 1
            open_slow()
    start = time.monotonic()
    probe = socket.create_connection(("127.0.0.1", port))
    probe.sendall(REQUEST)
    read_answer(probe, start + 5)
    probe.close()
    worst = max(worst, time.monotonic() - start)
    samples += 1
    peak_rss = max(peak_rss, rss_kb())
    time.sleep(0.05)

print("idle=%d slowloris=%d probes=%d worst_ms=%.1f slowloris_cut_off=%d peak_rss_mb=%.0f"
      % (len(idle), len(slow), samples, worst * 1000, reconnects, peak_rss / 1024))
