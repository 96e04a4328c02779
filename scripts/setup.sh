#!/usr/bin/env bash
# Installs everything the build, tools and tests need (Debian 12), then fetches
# the Jost Medium font into the build tree. Safe to run again: it installs
# nothing that is already present and downloads the font only once.
set -euo pipefail

BUILD_DIR="${1:-build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  dpf-source
  libcairo2-dev libfreetype-dev libharfbuzz-dev
  libxcb1-dev libxcb-shm0-dev libxcb-cursor-dev libxcb-xkb-dev libxkbcommon-x11-dev libxkbcommon-dev
  # The compose tables for dead keys and compose sequences; setxkbmap for the
  # keyboard layout tests.
  libx11-data x11-xkb-utils
  # fontconfig finds installed fonts for the characters the embedded Jost
  # lacks. Small fonts for the tests and the golden images: DejaVu (Greek,
  # Cyrillic, Hebrew, Arabic, symbols), Droid Sans Fallback (Chinese, Japanese,
  # Korean; 1.8 MB download, 7 MB installed), Symbola (emoji in outline;
  # 1.3 MB download, 3 MB installed).
  libfontconfig-dev fonts-dejavu-core fonts-droid-fallback fonts-symbola
  # Text in every script: FriBidi for the bidirectional algorithm (0.1 MB
  # download), and fonts for what Jost, DejaVu and Droid Sans Fallback lack,
  # the smallest that draw each well: Lohit Devanagari (0.1 MB download,
  # 0.2 MB installed), TLWG Loma for Thai (0.2 MB, 0.4 MB), the Alee Hangul
  # fonts (0.2 MB, 3 MB; Droid's Hangul is listed by fontconfig but has no
  # glyphs) and Noto Color Emoji, whose sequences (ZWJ families, flags) are
  # single colour glyphs (9.9 MB, 11 MB). About 10.5 MB download in all.
  libfribidi-dev fonts-lohit-deva fonts-tlwg-loma-ttf fonts-alee fonts-noto-color-emoji
  libsndfile1-dev
  # libdbus-1: Debian's reference D-Bus library, with no main loop of its own and
  # private connections, for the desktop portal's file chooser; dbus-daemon
  # runs the tests' private session bus.
  libdbus-1-dev dbus-daemon
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth
  # The LV2 build: the LV2 headers, lilv for the tests' host, and
  # the hosts the tests run it in (lv2apply, lv2file, jalv on JACK's dummy driver).
  lv2-dev liblilv-dev lilv-utils sordi lv2file jalv jackd2
  # Ardour 7.3 for its headless session tools (ardour7-lua), which the Ardour
  # check of the LV2 build runs (scripts/ardour-check.sh): 55 MB download,
  # 213 MB installed, about a minute and a half. python3 compares its float WAVs.
  ardour python3
  # tarvik-kit measures the factory presets on real recordings assembled at run
  # time: a drum break, a 303 bass loop, an electric piano and a choir pad from
  # lmms-common's sample packs (8.3 MB download, 19 MB installed), speech from
  # espeak-ng (with its voice data, about 4 MB), and loudness by ITU-R BS.1770
  # from libebur128-dev (under 0.1 MB).
  lmms-common espeak-ng libebur128-dev
  # The locale sources (de_DE) that the Turtle test compiles with localedef into
  # a temporary folder to check numbers under a decimal comma: 4 MB download.
  locales
  # openbox: a real window manager on the tests' own Xvfb, so editor input and
  # host resizes are tested as desktops deliver them (0.3 MB download, 1.3 MB
  # installed). jalv.gtk3 comes with the jalv package above.
  openbox
)
# scripts/fuzz.sh asks for clang and its libFuzzer runtime; the build is g++.
# Clang 16: older ones reject the C++20 ranges of libstdc++ 12.
if [ "${TARVIK_SETUP_FUZZ:-0}" = 1 ]; then PACKAGES+=(clang-16 libclang-rt-16-dev); fi
# npm fetches the font; a machine whose Node.js came from elsewhere already has it.
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The font comes from the npm registry only; the tarball is unpacked, never run.
FONT_DIR="$BUILD_DIR/fonts"
FONT="$FONT_DIR/Jost_500Medium.ttf"
if [ ! -s "$FONT" ]; then
  mkdir -p "$FONT_DIR"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent @expo-google-fonts/jost >/dev/null)
  tar -xzf "$tmp"/*.tgz -C "$tmp"
  src="$(find "$tmp/package" -name 'Jost_500Medium.ttf' | head -n 1)"
  if [ -z "$src" ]; then
    echo "setup: Jost_500Medium.ttf not found in @expo-google-fonts/jost" >&2
    exit 1
  fi
  cp "$src" "$FONT"
  echo "setup: font at $FONT"
fi
