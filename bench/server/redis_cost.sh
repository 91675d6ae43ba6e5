#!/usr/bin/env bash
# Redis's CPU time per request under plindo-server, on a fixed stream of requests: a repeatable
# figure for comparing how the Redis store uses Redis, where requests per second swing with the
# machine's load. Each run starts a fresh Redis on the range's last core, seeds one score per
# device, then sends the bench mix with a fixed seed for SECONDS (wrk -t4 -c64, our server with
# THREADS threads, on the other cores), and prints Redis's CPU time (from /proc/PID/schedstat)
# divided by the requests, and how many requests a script call served (INFO commandstats). The
# CPU time swings with what the other cores do to the shared cache; the calls' sizes do not, and
# redis_stream.py turns them into Redis's work a request. With PLINDO_SERVER_BEFORE the two
# binaries run in turn, RUNS times each, and each pair's ratio is printed too: after / before.
#   bench/server/redis_cost.sh [RUNS]    (SECONDS: BENCH_SECONDS, 10 by default;
#                                          THREADS: BENCH_THREADS, 4 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
server=${PLINDO_SERVER:-$top/build/server/plindo-server}
before=${PLINDO_SERVER_BEFORE:-}
runs=${1:-5}
seconds=${BENCH_SECONDS:-10}
threads=${BENCH_THREADS:-4}

for tool in redis-server redis-cli wrk python3 curl; do
    command -v "$tool" >/dev/null || { echo "redis_cost.sh: $tool is missing" >&2; exit 1; }
done
ulimit -n "$(ulimit -Hn)"
source "$here/processes.sh"

cores=($(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))'))
[ "${#cores[@]}" -ge 2 ] || { echo "redis_cost.sh: needs 2 cores at least" >&2; exit 1; }
redis_core=${cores[-1]}
load_cores=$(IFS=,; echo "${cores[*]:0:${#cores[@]}-1}")

redis_cpu_ns() {
    cut -d' ' -f1 "/proc/$1/schedstat"
}

one_run() {  # BINARY -> prints Redis's CPU ns a request, then the requests
    local redis_port port redis_pid pid cpu0 out requests
    start_redis taskset -c "$redis_core"
    port=$(free_port)
    taskset -c "$load_cores" "$1" --listen "127.0.0.1:$port" --store "redis://127.0.0.1:$redis_port/0" \
        --rate-limit 0 --threads "$threads" 2>>"$work/server.log" &
    pid=$!
    pids+=("$pid")
    for _ in $(seq 200); do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && break
        sleep 0.05
    done
    WRK_MODE=seed WRK_SEED=1 taskset -c "$load_cores" wrk -t4 -c64 -d3s \
        -s "$here/leaderboard.lua" "http://127.0.0.1:$port" >/dev/null
    cpu0=$(redis_cpu_ns "$redis_pid")
    redis-cli -p "$redis_port" config resetstat >/dev/null
    out=$(WRK_SEED=2 taskset -c "$load_cores" wrk -t4 -c64 -d"${seconds}s" --latency \
        -s "$here/leaderboard.lua" "http://127.0.0.1:$port")
    requests=$(grep -o 'requests=[0-9]*' <<<"$out" | cut -d= -f2)
    local per_call
    per_call=$(redis-cli -p "$redis_port" info commandstats | tr -d '\r' |
        awk -F'[:=,]' -v n="$requests" '{ calls[$1] = $3 }
            END { printf "%.1f", n / (calls["cmdstat_evalsha_ro"] + calls["cmdstat_evalsha"]) }')
    grep -q 'errors=0 non2xx=0' <<<"$out" || echo "redis_cost.sh: errors: $out" >&2
    echo "$(( ($(redis_cpu_ns "$redis_pid") - cpu0) / requests )) $requests $(grep -o 'rps=[0-9]*' <<<"$out") $per_call"
    kill "$pid" "$redis_pid"
    wait "$pid" "$redis_pid" 2>/dev/null || true
}

echo "Redis CPU ns a request: $runs runs of ${seconds}s, Redis on core $redis_core," \
    "wrk and the server ($threads threads) on $load_cores"
for run in $(seq "$runs"); do
    read -r after n rate per_call <<<"$(one_run "$server")"
    if [ -n "$before" ]; then
        read -r old m old_rate old_per_call <<<"$(one_run "$before")"
        echo "run $run: after $after ns, $per_call requests a call ($n requests, $rate)" \
            " before $old ns, $old_per_call a call ($m requests, $old_rate)"
        echo "$after $per_call $old $old_per_call" >>"$work/pairs"
    else
        echo "run $run: $after ns, $per_call requests a call ($n requests, $rate)"
        echo "$after $per_call" >>"$work/pairs"
    fi
done
python3 - "$work/pairs" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
def spread(values):
    values = sorted(values)
    return "%.4g / %.4g / %.4g" % (values[0], statistics.median(values), values[-1])
for k, name in enumerate(("Redis CPU ns a request", "requests a call")):
    line = "min / median / max: %s %s" % (name, spread(r[k] for r in rows))
    if len(rows[0]) == 4:
        line += "   before %s   after/before %s" % (spread(r[k + 2] for r in rows),
                                                    spread(r[k] / r[k + 2] for r in rows))
    print(line)
PY
