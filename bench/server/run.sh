#!/usr/bin/env bash
# Load test of plindo-server on this machine, side by side with its yardsticks in one run.
# Builds nothing: it runs the program of an existing build (PLINDO_SERVER, or
# build/server/plindo-server). Everything it measures it starts itself on loopback, and stops:
#   nginx, one worker, serving a 2 KB file           (the HTTP floor of this machine)
#   plindo-server, SQLite store, 1 and 4 threads     (the bench mix over a full 10,000-device board)
#   plindo-server, Redis store, 4 threads (one pipelined Redis connection each)
#   redis-benchmark ZADD, 50 clients, no pipelining  (the Redis floor)
#   analytics batches of 50 new events on both stores
# under wrk -t4 -c64 (80 % get_top, 20 % update_score), ROUNDS interleaved rounds of DURATION,
# then prints min/median/max of requests per second and of p99 for each, the errors, and the
# server's peak RSS. Last, with the SQLite server: IDLE idle keep-alive and SLOW slowloris
# connections held open while normal requests are timed.
# PLINDO_SERVER_BEFORE adds the same rows for another binary (an older build, say).
# BENCH_TARGETS (words of: nginx sqlite1 sqlite4 redis analytics zadd idle) keeps only those;
# all by default.
# BENCH_PLACEMENT says where Redis runs (words of: own-core shared; own-core by default, both to
# compare, each round then runs every row in each). own-core: Redis on the range's last core, and
# in the rows that use it (our Redis rows and redis-benchmark alike) wrk, our server and
# redis-benchmark on the others: a store has a machine of its own in production, and a Redis
# that shares its cores with the load generator waits for one and finds its caches overwritten
# (it spent 25-34 % more CPU a request shared than on its own core, side by side). The rows
# without Redis (nginx, SQLite) run on every core of the range either way, as our server and
# nginx both share them with wrk. shared: Redis on every core too, as before.
# BENCH_SOAK=SECONDS runs only the long test instead: the SQLite server, 4 threads, under the
# mix for SECONDS, its RSS sampled every 10 s, printing the first, peak and last sample.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
server=${PLINDO_SERVER:-$top/build/server/plindo-server}
before=${PLINDO_SERVER_BEFORE:-}
duration=${BENCH_DURATION:-10s}
rounds=${BENCH_ROUNDS:-3}
idle_clients=${BENCH_IDLE:-10000}
slow_clients=${BENCH_SLOW:-1000}
idle_seconds=${BENCH_IDLE_SECONDS:-20}
targets=${BENCH_TARGETS:-nginx sqlite1 sqlite4 redis analytics zadd idle}
soak_seconds=${BENCH_SOAK:-}
placements=${BENCH_PLACEMENT:-own-core}

"$top/scripts/setup" "$here/debian-packages.txt"
[ -x "$server" ] || { echo "run.sh: no $server; build it first (scripts/build)" >&2; exit 1; }
for tool in redis-server redis-benchmark nginx wrk python3; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }
done
ulimit -n "$(ulimit -Hn)"

source "$here/processes.sh"
chmod 755 "$work"  # nginx workers run as another user

wait_for() {  # URL
    for _ in $(seq 200); do
        curl -s -o /dev/null "$1" && return 0
        sleep 0.05
    done
    echo "run.sh: nothing answers at $1" >&2
    return 1
}

peak_rss_mb() {  # PID FILE: samples VmRSS every 0.2 s into FILE while PID lives
    while kill -0 "$1" 2>/dev/null; do
        awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$1/status" 2>/dev/null >>"$2" || true
        sleep 0.2
    done
}

start_redis

nginx_port=$(free_port)
mkdir -p "$work/www"
head -c 2048 /dev/urandom | base64 -w 76 | head -c 2048 >"$work/www/2k.txt"
sed -e "s|@PORT@|$nginx_port|g" -e "s|@WORK@|$work|g" "$here/nginx.conf" >"$work/nginx.conf"
nginx -c "$work/nginx.conf" -p "$work" &
pids+=($!)
wait_for "http://127.0.0.1:$nginx_port/2k.txt"

# Where the processes run: see BENCH_PLACEMENT above.
cores=($(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))'))
if [ "${#cores[@]}" -lt 9 ]; then
    echo "run.sh: ${#cores[@]} cores; the four-thread rows want 9 (4 for the server, 4 for wrk," \
        "1 for Redis) and measure wrk with fewer" >&2
fi
all_cores=$(IFS=,; echo "${cores[*]}")
place() {  # PLACEMENT: pins Redis
    local redis_cores=$all_cores
    [ "$1" = own-core ] && redis_cores=${cores[-1]}
    taskset -a -pc "$redis_cores" "$redis_pid" >/dev/null
}
load_for() {  # STORE -> sets load, the prefix that runs a load generator or our server beside it
    load=(taskset -c "$all_cores")
    if [ "${placement:-}" = own-core ] && [[ "$1" == redis* ]]; then
        load=(taskset -c "$(IFS=,; echo "${cores[*]:0:${#cores[@]}-1}")")
    fi
}
label() {  # LABEL: with the placement when several are measured
    [ "$placements" = "$placement" ] && echo "$1" || echo "$1 [$placement]"
}

# Each server is started once per round on its store; the SQLite file is seeded once, so later
# rounds also rebuild the boards from it at start.
start_server() {  # BINARY STORE THREADS -> sets port and pid
    port=$(free_port)
    # No rate limit: every request comes from 127.0.0.1 and would share one bucket.
    # Analytics batches of 50 events are larger than the default body limit.
    "${load[@]}" "$1" --listen "127.0.0.1:$port" --store "$2" --rate-limit 0 --threads "$3" --max-body 65536 \
        2>>"$work/server.log" &
    pid=$!
    pids+=("$pid")
    wait_for "http://127.0.0.1:$port/"
}

# Redis's CPU time and run-queue wait (ns, from schedstat) and the clock, to tell apart a Redis
# that is busy from one that waits for a core.
redis_clock() {
    echo "$(cut -d' ' -f1,2 "/proc/$redis_pid/schedstat") $(date +%s%N)"
}

redis_share() {  # CLOCK_BEFORE REQUESTS: Redis's share of the time since, and its CPU a request
    read -r cpu0 wait0 wall0 <<<"$1"
    read -r cpu1 wait1 wall1 <<<"$(redis_clock)"
    awk -v c=$((cpu1 - cpu0)) -v w=$((wait1 - wait0)) -v t=$((wall1 - wall0)) -v n="$2" \
        'BEGIN { printf " redis_busy_pct=%.1f redis_wait_pct=%.1f redis_us=%.1f", 100 * c / t, 100 * w / t, n ? c / n / 1000 : 0 }'
}

record() {  # LABEL WRK_OUTPUT RSS_FILE
    local line
    line=$(grep '^RESULT' <<<"$2" | sed 's/^RESULT //')
    echo "$1|$line|peak_rss_mb=$(sort -n "$3" 2>/dev/null | tail -1)" >>"$work/results"
    printf '  %-44s %s\n' "$1" "$line"
}

bench_server() {  # LABEL BINARY STORE THREADS SEED [WRK_SCRIPT]
    local script=${6:-leaderboard.lua}
    load_for "$3"
    start_server "$2" "$3" "$4"
    if [ "$5" = seed ]; then
        WRK_MODE=seed "${load[@]}" wrk -t4 -c64 -d3s -s "$here/leaderboard.lua" \
            "http://127.0.0.1:$port" >/dev/null
    fi
    : >"$work/rss"
    peak_rss_mb "$pid" "$work/rss" &
    local out clock
    clock=$(redis_clock)
    out=$("${load[@]}" wrk -t4 -c64 -d"$duration" --latency -s "$here/$script" \
        "http://127.0.0.1:$port")
    if [[ "$3" == redis:* ]]; then
        out+=$(redis_share "$clock" "$(grep -o 'requests=[0-9]*' <<<"$out" | cut -d= -f2)")
    fi
    record "$(label "$1")" "$out" "$work/rss"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

bench_nginx() {
    local out
    load_for nginx
    : >"$work/rss-none"
    out=$("${load[@]}" wrk -t4 -c64 -d"$duration" --latency -s "$here/report.lua" \
        "http://127.0.0.1:$nginx_port/2k.txt")
    record "$(label "nginx 1 worker, 2 KB file")" "$out" "$work/rss-none"
}

bench_redis_zadd() {
    local seconds=${duration%s} clock
    local requests=$((seconds * 70000))
    load_for redis
    clock=$(redis_clock)
    "${load[@]}" redis-benchmark -p "$redis_port" -c 50 -n $requests -r 10000 -t zadd --csv \
        2>/dev/null | awk -F'"' -v n=$requests 'NR == 2 { printf "RESULT requests=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f errors=0 non2xx=0", n, $4, $10, $14 }' \
        >"$work/zadd"
    record "$(label "redis-benchmark ZADD -c50")" "$(cat "$work/zadd")$(redis_share "$clock" $requests)" \
        "$work/rss-none"
}

wanted() {  # TARGET
    [[ " $targets " == *" $1 "* ]]
}

if [ -n "$soak_seconds" ]; then
    load_for sqlite
    echo "RSS of the SQLite server, 4 threads, under the mix for ${soak_seconds}s (wrk -t4 -c64)"
    start_server "$server" "sqlite:$work/soak.sqlite" 4
    WRK_MODE=seed wrk -t4 -c64 -d3s -s "$here/leaderboard.lua" "http://127.0.0.1:$port" >/dev/null
    wrk -t4 -c64 -d"${soak_seconds}s" --latency -s "$here/leaderboard.lua" \
        "http://127.0.0.1:$port" >"$work/soak-wrk" &
    wrk_pid=$!
    : >"$work/soak-rss"
    while kill -0 "$wrk_pid" 2>/dev/null; do
        rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status")
        echo "$rss" >>"$work/soak-rss"
        printf '  %4ds  rss %s MB\n' "$(( ($(wc -l <"$work/soak-rss") - 1) * 10 ))" "$rss"
        for _ in $(seq 100); do kill -0 "$wrk_pid" 2>/dev/null && sleep 0.1; done
    done
    wait "$wrk_pid"
    grep '^RESULT' "$work/soak-wrk"
    awk 'NR == 1 { first = $1 } $1 > peak { peak = $1 } { last = $1 }
         END { printf "rss_mb first=%d peak=%d last=%d samples=%d\n", first, peak, last, NR }' \
        "$work/soak-rss"
    exit 0
fi

: >"$work/results"
echo "plindo-server load test: wrk -t4 -c64 -d$duration --latency, $rounds rounds, $(nproc) cores"
for round in $(seq "$rounds"); do
    seed=none
    [ "$round" = 1 ] && seed=seed
    for placement in $placements; do
        echo "round $round, $placement"
        place "$placement"
        wanted nginx && bench_nginx
        wanted sqlite1 && bench_server "sqlite, 1 thread" "$server" "sqlite:$work/after.sqlite" 1 "$seed"
        seed4=$seed
        wanted sqlite1 && seed4=none
        wanted sqlite4 && bench_server "sqlite, 4 threads" "$server" "sqlite:$work/after.sqlite" 4 \
            "$seed4"
        wanted redis && bench_server "redis, 4 threads" "$server" "redis://127.0.0.1:$redis_port/0" 4 \
            "$seed"
        if wanted analytics; then
            bench_server "analytics batches, sqlite" "$server" "sqlite:$work/events.sqlite" 4 none \
                analytics.lua
            bench_server "analytics batches, redis" "$server" "redis://127.0.0.1:$redis_port/2" 16 \
                none analytics.lua
        fi
        if [ -n "$before" ]; then
            bench_server "before: sqlite" "$before" "sqlite:$work/before.sqlite" 64 "$seed"
            bench_server "before: redis" "$before" "redis://127.0.0.1:$redis_port/1" 64 "$seed"
        fi
        wanted zadd && bench_redis_zadd
        seed=none
    done
done

echo
echo "min / median / max over $rounds rounds"
python3 - "$work/results" <<'PY'
import re, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    label, figures, rss = line.rstrip("\n").split("|")
    values = dict(re.findall(r"(\w+)=([\d.]+)", figures + " " + rss))
    rows.setdefault(label, []).append(values)
def spread(runs, key):
    got = sorted(float(r[key]) for r in runs if key in r)
    return "%.5g / %.5g / %.5g" % (got[0], statistics.median(got), got[-1]) if got else "-"
for label, runs in rows.items():
    errors = sum(int(float(r.get("errors", 0))) + int(float(r.get("non2xx", 0))) for r in runs)
    print("  %-44s rps %s   p99_ms %s   errors %d   peak_rss_mb %s" % (
        label, spread(runs, "rps"), spread(runs, "p99_ms"), errors, spread(runs, "peak_rss_mb")))
    if any("redis_us" in r for r in runs):
        print("  %-44s redis busy %% %s   waiting for a core %% %s   CPU us a request %s" % (
            "", spread(runs, "redis_busy_pct"), spread(runs, "redis_wait_pct"),
            spread(runs, "redis_us")))
for label, ours in rows.items():
    if not label.startswith("redis, 4 threads"):
        continue
    suffix = label[len("redis, 4 threads"):]
    zadd = rows.get("redis-benchmark ZADD -c50" + suffix)
    if zadd:
        ratios = sorted(float(a["rps"]) / float(b["rps"]) for a, b in zip(ours, zadd))
        print("  %-44s %.2f / %.2f / %.2f" % ("redis / ZADD round by round" + suffix, ratios[0],
                                              statistics.median(ratios), ratios[-1]))
PY

wanted idle || exit 0
echo
echo "idle and slowloris clients against the SQLite server, 4 threads, for ${idle_seconds}s:"
load_for sqlite
start_server "$server" "sqlite:$work/after.sqlite" 4
python3 "$here/idle_clients.py" "$port" "$pid" "$idle_clients" "$slow_clients" "$idle_seconds"
