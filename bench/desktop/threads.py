#!/usr/bin/env python3
"""Builds of plindo side by side: the CPU of each of their threads, and how often each wakes.

  bench/desktop/threads.py BUILD_A [BUILD_B ...]

Plays run.py's script (the same seed every time) with each build in turn, PAIRS rounds
interleaved, under one Xvfb with SDL's dummy audio driver, and reads each thread's run time and
context switches from /proc/PID/task/TID/schedstat over SECONDS after WARMUP: nanosecond
figures, and no frame statistics in the way. Prints per run the process's percent of a core,
the X server's, and each thread's percent and wakes a second; then each build's median.
A thread's wakes matter on their own: on a virtual machine each costs tens of microseconds.

Environment: PAIRS (3), SECONDS (12), WARMUP (6), SEED (11), SCREEN (540x960, as run.py),
PLINDO_FRAME_STATS=1 to print the builds' own frame statistics as well.
"""
import collections
import os
import statistics
import sys
import tempfile
import time

import run

PAIRS = int(os.environ.get("PAIRS", "3"))
SECONDS = float(os.environ.get("SECONDS", "12"))
WARMUP = float(os.environ.get("WARMUP", "6"))


def thread_times(pid):
    """{tid: (name, run nanoseconds, context switches)} of the process's threads."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ran, _, switches = (int(v) for v in f.read().split())
        except OSError:
            continue  # the thread ended meanwhile
        threads[tid] = (name, ran, switches)
    return threads


def run_nanoseconds(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def measure(build, script, display, xvfb, work):
    home = tempfile.mkdtemp(dir=work)
    output = os.path.join(home, "output.txt")
    process = run.launch([build, "--screen", run.SCREEN, "--scene", "Game", "--script", script,
                          "--seed", str(run.SEED)], display, home)
    try:
        time.sleep(WARMUP)
        if process.poll() is not None:
            sys.exit(f"threads.py: {build} ended during the warm-up (see {output})")
        before, x_before, start = thread_times(process.pid), run_nanoseconds(xvfb.pid), \
            time.monotonic()
        time.sleep(SECONDS)
        after, x_after, elapsed = thread_times(process.pid), run_nanoseconds(xvfb.pid), \
            time.monotonic() - start
    finally:
        run.stop(process)
    cpu, wakes = collections.Counter(), collections.Counter()
    for tid, (name, ran, switches) in after.items():
        ran_before, switches_before = before.get(tid, (name, 0, 0))[1:]
        cpu[name] += (ran - ran_before) / 1e9 / elapsed * 100
        wakes[name] += (switches - switches_before) / elapsed
    with open(output, errors="replace") as out:
        stats = [line.strip() for line in out if "frame stats" in line]
    return cpu, wakes, (x_after - x_before) / 1e9 / elapsed * 100, stats


def main():
    builds = sys.argv[1:]
    if not builds or any(not os.access(b, os.X_OK) for b in builds):
        sys.exit(__doc__)
    work = tempfile.mkdtemp(prefix="plindo-threads-bench.")
    script = os.path.join(work, "play.txt")
    run.play_script(script)
    display, xvfb = run.start_xvfb()
    print(f"threads of each build under one Xvfb, {PAIRS} interleaved runs of {SECONDS:g} s "
          f"after {WARMUP:g} s, seed {run.SEED}, load {os.getloadavg()[0]:.1f}", flush=True)
    totals = collections.defaultdict(list)
    try:
        for _ in range(PAIRS):
            for build in builds:
                cpu, wakes, x_cpu, stats = measure(build, script, display, xvfb, work)
                total = sum(cpu.values())
                totals[build].append(total)
                each = "  ".join(f"{name} {cpu[name]:.2f} % {wakes[name]:.0f}/s"
                                 for name, _ in cpu.most_common() if cpu[name] >= 0.01)
                print(f"  {build}: cpu {total:.2f} %  xvfb {x_cpu:.2f} %  | {each}", flush=True)
                for line in stats:
                    print("    " + line, flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
    for build, values in totals.items():
        print(f"{build}: cpu median {statistics.median(values):.2f} % "
              f"(min {min(values):.2f}, max {max(values):.2f})")


if __name__ == "__main__":
    main()
