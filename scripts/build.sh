#!/usr/bin/env bash
# Builds everything (installing what is missing), installs Tarvik.clap into
# ~/.clap, Tarvik.lv2 into ~/.lv2 and Tarvik.vst3 into ~/.vst3, and renders the built-in demo through the plug-in.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"

bash scripts/setup.sh "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cmake --install "$BUILD_DIR" >/dev/null
echo "Installed $HOME/.clap/Tarvik.clap, $HOME/.lv2/Tarvik.lv2 and $HOME/.vst3/Tarvik.vst3"

mkdir -p out
"$BUILD_DIR/tools/tarvik-render/tarvik-render" -o out/tarvik-demo.wav \
  --plugin "$BUILD_DIR/Tarvik.clap" --set "Low On=On" --set "Mix=100"
echo "The demo rendered through Tarvik is at $(pwd)/out/tarvik-demo.wav"
