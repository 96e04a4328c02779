#!/bin/sh
# Instructions per frame of one benchmark case, counted by callgrind: the
# inclusive cost of the measured function divided by its calls and the frames
# per call. Unlike timings, the count does not depend on the machine's load.
#   bench/callgrind_per_frame.sh build/bench/tarvik_bench engine/default/512 'tarvik::TarvikEngine::process' 512
#   bench/callgrind_per_frame.sh build/bench/tarvik_bench clap/process/512 'Instance::plugin_process' 512
set -eu
bench=$1 case=$2 function=$3 frames=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --compress-strings=no --compress-pos=no --callgrind-out-file="$out/cg" "$bench" \
    --benchmark_filter="^$case\$" --benchmark_min_time=0.1 >/dev/null 2>&1
callgrind_annotate --inclusive=yes --threshold=100 "$out/cg" 2>/dev/null |
    grep -F "$function" | head -1 | awk '{gsub(",", "", $1); print $1}' >"$out/ir"
# Calls of the function, summed over its callers.
calls=$(awk -v f="$function" '
    /^cfn=/ { hit = index($0, f) > 0; next }
    /^calls=/ && hit { split($1, c, "="); total += c[2]; hit = 0; next }
    END { print total + 0 }' "$out/cg")
ir=$(cat "$out/ir")
echo "$case: $ir Ir in $calls calls, $(echo "$ir / ($calls * $frames)" | bc -l | xargs printf '%.1f') Ir/frame"
