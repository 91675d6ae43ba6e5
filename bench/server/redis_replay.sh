#!/usr/bin/env bash
# Redis's work a request for the store's scripts, counted under callgrind on a fixed stream of
# calls (redis_stream.py), so nothing depends on timing or on the other cores: instructions,
# first- and second-level cache misses (a simulated 1 MB second level, this machine's L2) and
# an estimate of cycles from them (Ir + 10 a first-level miss + 100 a second-level one).
#   bench/server/redis_replay.sh [SOURCE] [-- redis_stream.py options]
# SOURCE is a RedisRankStore.cpp (server/RedisRankStore.cpp by default); e.g. the store on main
# against the one here: git show main:server/RedisRankStore.cpp >/tmp/main.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$here/../../server/RedisRankStore.cpp
if [ $# -gt 0 ] && [ "$1" != -- ]; then
    source=$1
    shift
fi
[ "${1:-}" = -- ] && shift
for tool in redis-server redis-cli valgrind python3; do
    command -v "$tool" >/dev/null || { echo "redis_replay.sh: $tool is missing" >&2; exit 1; }
done
source "$here/processes.sh"

python3 "$here/redis_stream.py" "$source" seed "$@" >"$work/seed"
python3 "$here/redis_stream.py" "$source" mix "$@" >"$work/mix"
start_redis valgrind --tool=callgrind --cache-sim=yes --LL=1048576,16,64 \
    --callgrind-out-file="$work/cg"
redis-cli -p "$redis_port" --pipe <"$work/seed" >/dev/null
redis-cli -p "$redis_port" config resetstat >/dev/null
callgrind_control -z "$redis_pid" >/dev/null 2>&1
redis-cli -p "$redis_port" --pipe <"$work/mix" >"$work/pipe"
grep -q 'errors: 0' "$work/pipe" || { echo "redis_replay.sh: Redis answered errors" >&2; exit 1; }
callgrind_control -d "$redis_pid" >/dev/null 2>&1
# Every read asks four ranks; so does every write.
requests=$(redis-cli -p "$redis_port" info commandstats | tr -d '\r' |
    awk -F'[:=,]' '$1 == "cmdstat_zrevrank" { print $3 / 4 }')
awk -v n="$requests" '/^summary:/ {
    printf "Redis a request (%d requests): Ir %d, first-level misses %d, second-level misses %d, estimated cycles %d\n",
        n, $2 / n, ($5 + $6 + $7) / n, ($8 + $9 + $10) / n,
        ($2 + 10 * ($5 + $6 + $7) + 100 * ($8 + $9 + $10)) / n }' "$work/cg".*1
