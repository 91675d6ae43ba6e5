#!/usr/bin/env bash
# Load test of plindo-server on this machine. Builds nothing: it runs the program of an
# existing build (PLINDO_SERVER, or build/server/plindo-server) with each store, SQLite
# in a temporary folder and Redis on a free loopback port, under wrk (80 % get_top, 20 %
# update_score over 10,000 devices; then analytics batches of 50 new events), then
# redis-benchmark's ZADD against the same Redis for comparison. Prints requests per second,
# p50 and p99 latency and errors for each.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
server=${PLINDO_SERVER:-$top/build/server/plindo-server}
duration=${BENCH_DURATION:-10s}

"$top/scripts/setup" "$here/debian-packages.txt"
[ -x "$server" ] || { echo "run.sh: no $server; build it first (scripts/build)" >&2; exit 1; }
command -v redis-server >/dev/null || { echo "run.sh: redis-server is missing" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

wait_for() {  # URL
    for _ in $(seq 200); do
        curl -s -o /dev/null "$1" && return 0
        sleep 0.05
    done
    echo "run.sh: nothing answers at $1" >&2
    return 1
}

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$work" \
    --daemonize no >"$work/redis.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break
    sleep 0.05
done

# One line per run: the figures that wrk's done() hook prints.
bench_store() {  # LABEL STORE [SCRIPT]
    local label=$1 store=$2 script=${3:-leaderboard.lua} port
    port=$(free_port)
    # No rate limit: every request comes from 127.0.0.1 and would share one bucket.
    "$server" --listen "127.0.0.1:$port" --store "$store" --rate-limit 0 --max-body 65536 \
        2>"$work/$label.log" &
    local pid=$!
    pids+=("$pid")
    wait_for "http://127.0.0.1:$port/"
    [ "$script" = leaderboard.lua ] &&
        WRK_MODE=seed wrk -t4 -c64 -d2s -s "$here/$script" "http://127.0.0.1:$port" >/dev/null
    local result
    result=$(wrk -t4 -c64 -d"$duration" --latency -s "$here/$script" \
        "http://127.0.0.1:$port" | grep '^RESULT' | sed 's/^RESULT //')
    printf '%-28s %s\n' "$label" "$result"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "plindo-server load test: wrk -t4 -c64 -d$duration --latency, $(nproc) cores"
bench_store "leaderboard (sqlite)" "sqlite:$work/leaderboard.sqlite"
bench_store "leaderboard (redis)" "redis://127.0.0.1:$redis_port/0"
bench_store "analytics batches (sqlite)" "sqlite:$work/backend.sqlite" analytics.lua
bench_store "analytics batches (redis)" "redis://127.0.0.1:$redis_port/0" analytics.lua

# The floor Redis itself sets: one ZADD a request, 64 clients, no pipelining.
redis-benchmark -p "$redis_port" -c 64 -n 500000 -r 10000 -t zadd --csv 2>/dev/null |
    awk -F'"' 'NR == 2 { printf "%-28s rps=%.0f p50_ms=%.2f p99_ms=%.2f errors=0\n", \
        "redis-benchmark ZADD", $4, $10, $14 }'
