#!/bin/sh
# Replays golden.script with a fixed seed and clock on two builds of plindo-sim and compares the
# dumps, saved game included, byte for byte: a change meant to keep behaviour must pass.
#   bench/session/compare.sh OLD_BUILD_DIR NEW_BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 OLD_BUILD_DIR NEW_BUILD_DIR" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in old new; do
    if [ $side = old ]; then build=$1; else build=$2; fi
    mkdir "$work/$side"
    # Nothing listens on port 9: no leaderboard of the machine answers. No ad network either,
    # so that no full-screen ad covers the game in the middle of bot play.
    "$build/app/plindo-sim" --data-dir "$work/$side" --seed 1234 --clock "2026-12-24 12:00:00" \
        --scene Game --set HOST=http://127.0.0.1:9/id/ --set ADS=off "$here/golden.script" \
        >"$work/$side.out"
done
if cmp -s "$work/old.out" "$work/new.out"; then
    echo "same: $(wc -l <"$work/new.out") dumps, $(wc -c <"$work/new.out") bytes"
else
    echo "different:" >&2
    cmp "$work/old.out" "$work/new.out" >&2 || true
    exit 1
fi
