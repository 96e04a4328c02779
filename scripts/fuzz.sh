#!/usr/bin/env bash
# Fuzzes the state blob decoder with libFuzzer (clang from Debian) for SECONDS
# (default 120), under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-120}"
if ! command -v clang++ >/dev/null 2>&1; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null
fi
OUT=build-fuzz
mkdir -p "$OUT/corpus"
CLAP_INCLUDE_DIR="${CLAP_INCLUDE_DIR:-/usr/share/dpf/distrho/src}"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I loomcanvas-clap/include -I loomcanvas-clap/src -I loomcanvas-model/include -I loomcanvas-bridge/include \
  -I loomcanvas-host-native/include -I tarvik/include -isystem "$CLAP_INCLUDE_DIR" \
  tests/fuzz/state_decode_fuzz.cpp loomcanvas-clap/src/state.cpp loomcanvas-clap/src/utf8.cpp \
  loomcanvas-clap/src/param_ids.cpp loomcanvas-host-native/src/zoom.cpp loomcanvas-model/src/param.cpp \
  tarvik/src/params.cpp -o "$OUT/state_decode_fuzz"
"$OUT/state_decode_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 "$OUT/corpus"
