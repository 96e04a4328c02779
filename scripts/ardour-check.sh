#!/usr/bin/env bash
# Checks the LV2 build in Ardour, headless, with Ardour's own Lua session tool
# (ardour7-lua, Debian package ardour) on its dummy audio backend:
#  1. a new session records one second of the backend's sine sweep on a stereo
#     track (the session tool has no audio import: that lives in the editor),
#     Tarvik goes on the track by its URI with a few controls set, the session
#     is saved and the track bounced with its processing;
#  2. an editor's state (a UI pair and a zoom) is written into the plug-in
#     state Ardour saved, as the editor would have left it;
#  3. the session is loaded again: the controls are read back, the session
#     saved (the plug-in's state must hold the editor's state again) and the
#     track bounced once more.
# Passes when the controls and the editor's state come back, and both bounces
# are crushed (far from the recorded input) and equal to the bit to lv2file
# with the same control values on the same input. Ardour's export tools are
# not used: in Ardour 7.3 they hang or crash now and then, with or without
# any plug-in; the bounce renders the same track processing.
#
#   bash scripts/ardour-check.sh [LV2 folder holding Tarvik.lv2, default build/lv2]
#
# Exit 0 when all holds, 77 when Ardour's tools or lv2file are missing, 1 otherwise.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LV2_DIR="$(cd "${1:-$ROOT/build/lv2}" && pwd)"
BUNDLE="$LV2_DIR/Tarvik.lv2"
# The controls the check sets, by symbol.
SETTINGS=(low_on=1 low_bit_depth=3)

for tool in ardour7-lua lv2file python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "ardour-check: skipped: $tool is missing (Debian packages ardour, lv2file; scripts/setup.sh installs them)"
    exit 77
  fi
done
if [ ! -f "$BUNDLE/manifest.ttl" ]; then
  echo "ardour-check: no bundle at $BUNDLE (build the target tarvik_lv2_bundle)" >&2
  exit 1
fi

# The plug-in's URI as the bundle declares it: the subject typed lv2:Plugin.
URI="$(awk '/^<[^>]*>$/ { subject = substr($0, 2, length($0) - 2) }
            /a lv2:Plugin/ && subject != "" { print subject; exit }' "$BUNDLE/manifest.ttl")"
if [ -z "$URI" ]; then
  echo "ardour-check: no lv2:Plugin in $BUNDLE/manifest.ttl" >&2
  exit 1
fi

# symbol=value -> port-index=value, the port index from the plug-in's Turtle.
PORT_SETTINGS=()
LV2FILE_SETTINGS=()
for setting in "${SETTINGS[@]}"; do
  symbol="${setting%%=*}"
  value="${setting#*=}"
  index="$(awk -v want="\"$symbol\"" '/lv2:index/ { index_ = $2 }
             /lv2:symbol/ && $2 == want { print index_; exit }' "$BUNDLE/Tarvik.ttl")"
  if [ -z "$index" ]; then
    echo "ardour-check: no control port \"$symbol\" in $BUNDLE/Tarvik.ttl" >&2
    exit 1
  fi
  PORT_SETTINGS+=("$index=$value")
  LV2FILE_SETTINGS+=(-p "$symbol:$value")
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
NAME="tarvik-check"
SESSION="$WORK/$NAME"
# Only the bundle under test, and Ardour's configuration and caches kept apart
# from the user's.
export LV2_PATH="$LV2_DIR"
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"

cp "$ROOT/scripts/ardour-lib.lua" "$WORK/lib.lua"

cat >"$WORK/create.lua" <<'EOF'
dofile(arg[1])
local dir, name, uri = arg[2], arg[3], arg[4]
local track = new_recorded_session(dir, name)

local plugin = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
assert(not plugin:isnil(), "Ardour cannot load " .. uri)
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in was not added")
local insert = plugin:to_insert():plugin(0)
for _, s in ipairs(settings(5)) do
  assert(ARDOUR.LuaAPI.set_processor_param(plugin, control_input(insert, s.port), s.value),
    "cannot set port " .. s.port)
end
print("plug-in " .. insert:name() .. ", latency " .. plugin:to_insert():signal_latency())
Session:save_state("", false, false, false, false, false)
bounce(track, "crushed")
close_session()
EOF

cat >"$WORK/reload.lua" <<'EOF'
dofile(arg[1])
local dir, name = arg[2], arg[3]
local track, plugin, insert = reload_session(dir, name)
local ok = true
for _, s in ipairs(settings(4)) do
  local value = ARDOUR.LuaAPI.get_processor_param(plugin, control_input(insert, s.port))
  print(string.format("restored: port %d (%s) = %s, set %s", s.port, insert:parameter_label(s.port),
    tostring(value), tostring(s.value)))
  if value ~= s.value then ok = false end
end
-- Saved again: the plug-in's state is what its restore took in.
Session:save_state("", false, false, false, false, false)
bounce(track, "reloaded")
close_session()
if not ok then error("a control did not come back as set") end
EOF

source "$ROOT/scripts/ardour-lib.sh"

start=$SECONDS
echo "ardour-check: $URI from $BUNDLE"
created="$(run_lua "$WORK/create.lua" "$WORK/lib.lua" "$SESSION" "$NAME" "$URI" "${PORT_SETTINGS[@]}")"
echo "$created"
stereo dry "$created" || fail "nothing was recorded"
stereo crushed "$created" || fail "the session with the plug-in was not made and bounced"

# The editor's state as an editor would have left it: a UI pair and a zoom,
# written into the plug-in state Ardour saved, in the encoding the plug-in
# keeps (format 1, a pair count, then length-prefixed key and value).
state_files=("$SESSION"/plugins/*/state*/state.ttl)
[ "${#state_files[@]}" = 1 ] && [ -f "${state_files[0]}" ] || fail "Ardour saved no plug-in state"
PAIR_VALUE="Ardour check"
ZOOM=1.5
pairs="$(python3 - "${state_files[0]}" "$URI" preset.name "$PAIR_VALUE" "$ZOOM" <<'EOF'
import base64, re, struct, sys
path, uri, key, value, zoom = sys.argv[1:]
key, value = key.encode(), value.encode()
chunk = struct.pack("<II", 1, 1) + struct.pack("<H", len(key)) + key + struct.pack("<H", len(value)) + value
pairs = base64.b64encode(chunk).decode()
text = open(path).read()
extra = (f' ;\n\tstate:state [\n\t\t<{uri}#uiPairs> "{pairs}"^^xsd:base64Binary ;\n'
         f'\t\t<{uri}#zoom> "{zoom}"^^xsd:float\n\t] .')
text, count = re.subn(r"(lv2:appliesTo <[^>]*>) \.", lambda m: m.group(1) + extra, text, count=1)
if count:
    open(path, "w").write(text)
print(pairs)
EOF
)"
grep -q "#zoom" "${state_files[0]}" || fail "could not add the editor's state to ${state_files[0]}"

reloaded="$(run_lua "$WORK/reload.lua" "$WORK/lib.lua" "$SESSION" "$NAME" "${PORT_SETTINGS[@]}")"
echo "$reloaded"
restored=1
grep -q "^restored: port " <<<"$reloaded" && ! grep -q 'Error\|ended with status' <<<"$reloaded" || restored=0
stereo reloaded "$reloaded" || fail "the reloaded session was not bounced"

# The plug-in state Ardour saved after the reload must hold the editor's state again.
state_dir="$(sed -n 's/.*<lv2 .*state-dir="\([^"]*\)".*/\1/p' "$SESSION/$NAME.ardour" | head -n 1)"
resaved="$(dirname "$(dirname "${state_files[0]}")")/$state_dir/state.ttl"
editor_state=1
if grep -q "\"$pairs\"" "$resaved" 2>/dev/null && grep -q "#zoom> \"$ZOOM\"" "$resaved"; then
  echo "editor state: the UI pair (preset.name = \"$PAIR_VALUE\") and zoom $ZOOM came back in $state_dir"
else
  editor_state=0
  echo "editor state: not saved again after reload ($resaved):"
  cat "$resaved" 2>/dev/null || true
fi

lv2file --ignore-clipping -b 1024 -i "$WORK/dry.wav" -o "$WORK/lv2file.wav" "${LV2FILE_SETTINGS[@]}" "$URI" \
  >"$WORK/lv2file.log" 2>&1 || {
  cat "$WORK/lv2file.log" >&2
  fail "lv2file"
}
compared=0
for bounced in crushed reloaded; do
  echo "ardour-check: the $bounced bounce"
  python3 "$ROOT/scripts/wav_compare.py" compare "$WORK/$bounced.wav" "$WORK/lv2file.wav" "$WORK/dry.wav" || compared=1
done
echo "ardour-check: $((SECONDS - start)) s"

[ "$restored" = 1 ] || fail "the controls did not come back after reload"
[ "$editor_state" = 1 ] || fail "the editor's state did not come back after reload"
[ "$compared" = 0 ] || fail "Ardour's audio is not lv2file's, or not crushed"
echo "ardour-check: PASS"
