#!/bin/sh
# Export times and file sizes of animations, GIF and WebP, for a default and
# an intensified picture of the same seed.
# Usage: bench/animation_export.sh [RENDERER] [SEED]
set -eu

renderer=${1:-build/bin/selvanto-render}
seed=${2:-1000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

now() { date +%s.%N; }

printf '%-30s %-6s %8s %12s\n' picture format seconds bytes
for options in "" "--intensify" "--extra --intensify"; do
    name="seed $seed${options:+ $options}"
    for format in gif webp; do
        file="$scratch/growth.$format"
        start=$(now)
        # shellcheck disable=SC2086 # the options are separate words
        "$renderer" --seed "$seed" $options --animate "$file"
        end=$(now)
        printf '%-30s %-6s %8.2f %12d\n' "$name" "$format" "$(awk "BEGIN { print $end - $start }")" "$(stat -c %s "$file")"
    done
    # shellcheck disable=SC2086
    "$renderer" --seed "$seed" $options -o "$scratch/still.png"
    printf '%-30s %-6s %8s %12d\n' "$name" png - "$(stat -c %s "$scratch/still.png")"
done
