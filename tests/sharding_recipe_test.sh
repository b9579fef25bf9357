#!/usr/bin/env bash
# The README's sharding recipe, run locally with GNU parallel on a small seed range:
# the merged shards must print exactly what one batch over the same seeds prints.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# As in the README, with 8 shards of 500 seeds instead of 64 of 67108864, starting
# below 4294967295 so that the last shards wrap around to 0.
SHARDS=8
SIZE=500
FIRST=4294965296
seq 0 $((SHARDS - 1)) |
    parallel --joblog shards.log -j 2 \
        "$cli stats --seed-from \$(( ($FIRST + {} * $SIZE) % 4294967296 )) --runs $SIZE --json > shard-{}.json"
"$cli" stats merge shard-*.json --json > merged.json
"$cli" stats --seed-from $FIRST --runs $((SHARDS * SIZE)) --json > whole.json

if ! cmp -s merged.json whole.json; then
    echo "merged shards differ from the whole batch" >&2
    diff merged.json whole.json | head -20 >&2
    exit 1
fi
echo "8 shards merged: identical to one batch"
