#!/usr/bin/env bash
# Runs every fuzz target under libFuzzer, AddressSanitizer and UBSan for SECONDS
# each (default 120). The targets are the ones CMake knows (cmake/Fuzz.cmake),
# built with clang in build-fuzz/; each starts from its checked-in seed corpus
# and keeps what it finds in build-fuzz/corpus/<target>/. Crash inputs are
# written to build-fuzz/ and the script stops with the target's failure.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-120}"
OUT="${FUZZ_BUILD_DIR:-build-fuzz}"

# clang and its libFuzzer runtime, for this script only; the build itself is g++.
TARVIK_SETUP_FUZZ=1 bash scripts/setup.sh

CC=clang-16 CXX=clang++-16 cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVIK_FUZZ=ON -DTARVIK_SANITIZE=address,undefined -DTARVIK_WERROR=OFF -DTARVIK_BENCH=OFF \
  -DTARVIK_FONT="$PWD/build/fonts/Jost_500Medium.ttf" >/dev/null
cmake --build "$OUT" --target fuzz --parallel "$(nproc)"

# Readable stacks: any llvm-symbolizer will do.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null 2>&1; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
fi

while read -r target seeds; do
  name="$(basename "$target")"
  corpus="$OUT/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz: $name for ${SECONDS_EACH}s"
  # New inputs go into the first folder; the checked-in seeds are only read.
  "$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$OUT/$name-" "$corpus" "$seeds" </dev/null
done <"$OUT/fuzz-targets.txt"
