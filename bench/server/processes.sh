# Sourced by the server benches: a work folder, and the processes a bench adds to pids, both gone
# on the way out whatever happens; and free loopback ports for what they start.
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

start_redis() {  # [PREFIX...]: a bench's own Redis (no saving) on a free port, run by PREFIX
    # (taskset, valgrind) -> sets redis_port and redis_pid once it answers
    redis_port=$(free_port)
    "$@" redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no \
        --dir "$work" --daemonize no >"$work/redis.log" 2>&1 &
    redis_pid=$!
    pids+=("$redis_pid")
    for _ in $(seq 600); do
        redis-cli -p "$redis_port" ping >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "$(basename "$0"): Redis does not answer" >&2
    return 1
}
