#!/usr/bin/env bash
# Checks the VST3 build in Ardour, headless, with Ardour's own Lua session tool
# (ardour7-lua, Debian package ardour) on its dummy audio backend:
#  1. Ardour's VST3 scanner reads Tarvik.vst3 (from a private ~/.vst3);
#  2. a new session records one second of the backend's sine sweep on a stereo
#     track; the LV2 build goes on the track with a few controls set and the
#     track is bounced with its processing; the LV2 build is taken out, the
#     VST3 build goes in with the same controls, the session is saved and the
#     track bounced again;
#  3. the session is loaded again: the VST3 build's controls are read back and
#     the track bounced once more.
# Passes when both VST3 bounces equal the LV2 bounce to the bit, are crushed
# (far from the recorded input), and the controls come back after the reload.
#
#   bash scripts/ardour-vst3-check.sh [build folder holding vst3/ and lv2/, default build]
#
# Exit 0 when all holds, 77 when Ardour's tools are missing, 1 otherwise.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
VST3_BUNDLE="$BUILD/vst3/Tarvik.vst3"
LV2_DIR="$BUILD/lv2"
SCANNER=/usr/lib/ardour7/ardour-vst3-scanner
# The controls the check sets, by name, in plain values.
SETTINGS=("Low On=1" "Low Bit Depth=3")
URI="urn:labs.zanthe:tarvik"

for tool in ardour7-lua python3 "$SCANNER"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "ardour-vst3-check: skipped: $tool is missing (Debian package ardour; scripts/setup.sh installs it)"
    exit 77
  fi
done
[ -f "$VST3_BUNDLE/Contents/x86_64-linux/Tarvik.so" ] || {
  echo "ardour-vst3-check: no bundle at $VST3_BUNDLE (build the target tarvik_vst3)" >&2
  exit 1
}
[ -f "$LV2_DIR/Tarvik.lv2/manifest.ttl" ] || {
  echo "ardour-vst3-check: no bundle at $LV2_DIR/Tarvik.lv2 (build the target tarvik_lv2_bundle)" >&2
  exit 1
}

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
NAME="tarvik-vst3-check"
SESSION="$WORK/$NAME"
# Only the bundles under test, and Ardour's configuration, caches and VST3
# folder kept apart from the user's.
mkdir -p "$WORK/home/.vst3"
ln -s "$VST3_BUNDLE" "$WORK/home/.vst3/Tarvik.vst3"
export HOME="$WORK/home" LV2_PATH="$LV2_DIR"
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
source "$ROOT/scripts/ardour-lib.sh"
cp "$ROOT/scripts/ardour-lib.lua" "$WORK/lib.lua"

# Ardour reads VST3 classes only from its scanner's cache.
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 "$SCANNER" "$HOME/.vst3/Tarvik.vst3" >"$WORK/scan.log" 2>&1 || {
  cat "$WORK/scan.log" >&2
  fail "Ardour's VST3 scanner refused the bundle"
}
grep -q "Found Plugin: Tarvik" "$WORK/scan.log" || fail "the scanner found no Tarvik in the bundle"

cat >"$WORK/create.lua" <<'EOF'
dofile(arg[1])
local dir, name, uri = arg[2], arg[3], arg[4]
local track = new_recorded_session(dir, name)

local function insert(id, kind)
  local plugin = ARDOUR.LuaAPI.new_plugin(Session, id, kind, "")
  assert(not plugin:isnil(), "Ardour cannot load " .. id)
  assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in was not added")
  local p = plugin:to_insert():plugin(0)
  for _, s in ipairs(named_settings(5)) do
    assert(ARDOUR.LuaAPI.set_processor_param(plugin, control_named(p, s.name), s.value), "cannot set " .. s.name)
  end
  print("plug-in " .. p:name() .. " (" .. p:unique_id() .. "), latency " .. plugin:to_insert():signal_latency())
  return plugin
end

local lv2 = insert(uri, ARDOUR.PluginType.LV2)
bounce(track, "lv2")
assert(track:remove_processor(lv2, nil, true) == 0, "the LV2 build was not taken out")
insert("Tarvik", ARDOUR.PluginType.VST3)
Session:save_state("", false, false, false, false, false)
bounce(track, "vst3")
close_session()
EOF

cat >"$WORK/reload.lua" <<'EOF'
dofile(arg[1])
local dir, name = arg[2], arg[3]
local track, plugin, p = reload_session(dir, name)
local ok = true
for _, s in ipairs(named_settings(4)) do
  local value = ARDOUR.LuaAPI.get_processor_param(plugin, control_named(p, s.name))
  print(string.format("restored: %s = %s, set %s", s.name, tostring(value), tostring(s.value)))
  if value ~= s.value then ok = false end
end
bounce(track, "reloaded")
close_session()
if not ok then error("a control did not come back as set") end
EOF

start=$SECONDS
echo "ardour-vst3-check: $VST3_BUNDLE against $LV2_DIR/Tarvik.lv2"
created="$(run_lua "$WORK/create.lua" "$WORK/lib.lua" "$SESSION" "$NAME" "$URI" "${SETTINGS[@]}")"
echo "$created"
stereo dry "$created" || fail "nothing was recorded"
stereo lv2 "$created" || fail "the track with the LV2 build was not bounced"
stereo vst3 "$created" || fail "the track with the VST3 build was not bounced"
grep -q "^plug-in Tarvik (" <<<"$created" || fail "Ardour did not load the VST3 build"

reloaded="$(run_lua "$WORK/reload.lua" "$WORK/lib.lua" "$SESSION" "$NAME" "${SETTINGS[@]}")"
echo "$reloaded"
restored=1
grep -q "^restored: " <<<"$reloaded" && ! grep -q 'Error\|ended with status' <<<"$reloaded" || restored=0
stereo reloaded "$reloaded" || fail "the reloaded session was not bounced"

compared=0
for bounced in vst3 reloaded; do
  echo "ardour-vst3-check: the $bounced bounce against the LV2 bounce"
  python3 "$ROOT/scripts/wav_compare.py" compare "$WORK/$bounced.wav" "$WORK/lv2.wav" "$WORK/dry.wav" || compared=1
done
echo "ardour-vst3-check: $((SECONDS - start)) s"

[ "$restored" = 1 ] || fail "the controls did not come back after reload"
[ "$compared" = 0 ] || fail "the VST3 build's audio in Ardour is not the LV2 build's, or not crushed"
echo "ardour-vst3-check: PASS"
