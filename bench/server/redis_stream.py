#!/usr/bin/env python3
"""Writes a fixed stream of the Redis store's script calls, in Redis's wire protocol, for
`redis-cli --pipe`: a score for each of DEVICES devices, then CALLS calls of the bench mix
(80 % get_top, 20 % update_score) gathered as the server gathers them under load (READS reads
or WRITES writes a call). The scripts are read from the store's source, so the stream measures
a given version of them: Redis's work for it, under callgrind or by its CPU time, does not
depend on timing as a load test's does.
PART seed loads the scripts and writes the scores and some nicknames; PART mix is the calls.
  redis_stream.py SOURCE PART [--devices N] [--calls N] [--reads N] [--writes N] [--seed N]"""
import argparse
import hashlib
import random
import re
import sys


def scripts(source):
    """The write and read scripts, and the kinds of key each period has, in their order."""
    text = open(source).read()
    found = dict(re.findall(r'constexpr const char\* (\w+) = R"lua\((.*?)\)lua";', text, re.S))
    kinds = re.search(r'const char\* kind : \{([^}]*)\}', text).group(1)
    return found["UPDATE_SCRIPT"], found["READ_OWN_SCRIPT"], re.findall(r'"(\w+):"', kinds)


def command(*words):
    out = [b"*%d\r\n" % len(words)]
    for word in words:
        data = word.encode() if isinstance(word, str) else word
        out.append(b"$%d\r\n%s\r\n" % (len(data), data))
    return b"".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("part", choices=["seed", "mix"])
    parser.add_argument("--devices", type=int, default=10000)
    parser.add_argument("--calls", type=int, default=20000)
    parser.add_argument("--reads", type=int, default=6)
    parser.add_argument("--writes", type=int, default=2)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    update, read_own, kinds = scripts(args.source)
    windows = ["today:2026-12-25", "week:2026-W52", "month:2026-12", "all:all"]
    keys = ["lb:{PLINDO}:nick", "lb:{PLINDO}:reached"]
    for window in windows:
        keys += ["lb:{PLINDO}:%s:%s" % (kind, window) for kind in kinds]
    expiries = ["0"] * 4
    device = lambda i: "%08x-0000-4000-8000-%012x" % (i, i)
    rng = random.Random(args.seed)
    update_sha, read_sha = (hashlib.sha1(s.encode()).hexdigest() for s in (update, read_own))
    out = sys.stdout.buffer
    if args.part == "seed":
        out.write(command("SCRIPT", "LOAD", update) + command("SCRIPT", "LOAD", read_own))
        for d in range(args.devices):
            out.write(command("EVALSHA", update_sha, str(len(keys)), *keys, *expiries, device(d),
                              str(rng.randint(0, 1000000))))
        for d in range(0, args.devices, 10):
            out.write(command("HSET", keys[0], device(d), "nick%d" % d))
        return
    rng.seed(args.seed + 1)
    for _ in range(args.calls):
        if rng.random() < 0.8:
            devices = [device(rng.randrange(args.devices)) for _ in range(args.reads)]
            out.write(command("EVALSHA_RO", read_sha, str(len(keys)), *keys, *devices))
        else:
            writes = []
            for _ in range(args.writes):
                writes += [device(rng.randrange(args.devices)), str(rng.randint(0, 1000000))]
            out.write(command("EVALSHA", update_sha, str(len(keys)), *keys, *expiries, *writes))


main()
