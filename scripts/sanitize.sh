#!/usr/bin/env bash
# Builds the whole tree, plug-in included, with AddressSanitizer, LeakSanitizer
# and UBSan in build-asan/ (or $1) and runs every test there. Any finding stops
# the program that hit it, so it fails that test or the build step. Needs what
# scripts/setup.sh installs and its font in build/fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-build-asan}"
FONT="$PWD/${BUILD_DIR:-build}/fonts/Jost_500Medium.ttf"

cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_SANITIZE=address,undefined \
  -DTARVIK_BENCH=OFF -DTARVIK_FONT="$FONT" >/dev/null
cmake --build "$OUT" --parallel "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
ctest --test-dir "$OUT" --output-on-failure --parallel "$(nproc)"
