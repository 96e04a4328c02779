#!/usr/bin/env bash
# Drives Tarvik's LV2 (or VST3) editor in Ardour 7's own GUI, as a user would, on a
# private Xvfb under a window manager (openbox):
#  1. ardour7-lua makes a session with one stereo track holding Tarvik, and
#     marks the plug-in's window open in the session's window list, so Ardour
#     opens the editor when it loads the session; a fresh Ardour configuration
#     says that Ardour ran before (no first-run wizard) and starts the dummy
#     backend by itself (no audio setup dialog);
#  2. `ardour -n -a SESSION`; the editor opens in Ardour's plug-in window;
#  3. slow knob drags (press, 0.2 s, 5 px every 50 ms, 30 px up, then down,
#     up, down) on Mid Decay, each followed by Ctrl+S: the knob's pixels change
#     and the value Ardour saves in the session moves the drag's way each time;
#  4. the plug-in window is resized by the window manager to 1300 x 925 for
#     the editor: the editor's window follows, draws the faceplate at 125 %
#     (the largest step that fits) and fills the rest with the letterbox
#     colour, no area unpainted;
#  5. right-click → "Zoom ›" → "150 %": Ardour's window grows to 1458 x 1050
#     and the faceplate is drawn at 150 %;
#  6. right-click Mid Level → "Type a Value…", type 7.5 and Return: the field
#     takes "." and Return (the session then holds 7.5).
# The VST3 build is first read by Ardour's VST3 scanner into a private cache.
# Every check waits on what it expects with a timeout. Screens go to
# $TARVIK_GUI_SHOTS (a folder) when set.
#
#   bash scripts/ardour-gui-check.sh [lv2|vst3, default lv2] [build folder holding lv2/ and vst3/, default build]
#
# Exit 0 when all holds, 77 when a tool is missing, 1 otherwise.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FORMAT="${1:-lv2}"
BUILD="$(cd "${2:-$ROOT/build}" && pwd)"
LV2_DIR="$BUILD/lv2"
VST3_BUNDLE="$BUILD/vst3/Tarvik.vst3"
SCANNER=/usr/lib/ardour7/ardour-vst3-scanner
ME="ardour-gui-check ($FORMAT)"
case "$FORMAT" in
  lv2) ID="urn:labs.zanthe:tarvik" KIND=LV2 BUNDLE="$LV2_DIR/Tarvik.lv2/manifest.ttl" TARGET=tarvik_lv2_bundle ;;
  vst3) ID="Tarvik" KIND=VST3 BUNDLE="$VST3_BUNDLE/Contents/x86_64-linux/Tarvik.so" TARGET=tarvik_vst3 ;;
  *)
    echo "usage: $0 [lv2|vst3] [build folder]" >&2
    exit 2
    ;;
esac

for tool in ardour ardour7-lua Xvfb openbox xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$ME: skipped: $tool is missing (Debian packages ardour, xvfb, openbox, xdotool; scripts/setup.sh installs them)"
    exit 77
  fi
done
[ -f "$BUNDLE" ] || {
  echo "$ME: no $BUNDLE (build the target $TARGET)" >&2
  exit 1
}

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  local status=$?
  if [ "$status" != 0 ] && [ -f "$WORK/ardour.log" ]; then
    echo "$ME: the end of Ardour's log:" >&2
    tail -n 15 "$WORK/ardour.log" >&2
  fi
  # Last started first: Ardour, then openbox, then the server.
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
    wait "${PIDS[i]}" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
source "$ROOT/scripts/ardour-lib.sh"
FRAME="$ROOT/scripts/xvfb_frame.py"
FB="$WORK/fb/Xvfb_screen0"
start=$SECONDS

# Polls a command every 0.1 s until it succeeds; fails after $1 seconds.
wait_until() {
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after $seconds s waiting for $what"
    sleep 0.1
  done
}
shot() {
  [ -n "${TARVIK_GUI_SHOTS:-}" ] || return 0
  mkdir -p "$TARVIK_GUI_SHOTS"
  python3 "$FRAME" png "$FB" "$TARVIK_GUI_SHOTS/$1.png"
}

# Only the bundles under test; Ardour's configuration, caches and VST3 folder
# kept apart from the user's.
export LV2_PATH="$LV2_DIR" HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
mkdir -p "$HOME/.vst3" "$WORK/fb" "$XDG_CONFIG_HOME/ardour7"
if [ "$FORMAT" = vst3 ]; then
  [ -x "$SCANNER" ] || {
    echo "$ME: skipped: $SCANNER is missing (Debian package ardour)"
    exit 77
  }
  ln -s "$VST3_BUNDLE" "$HOME/.vst3/Tarvik.vst3"
  # Ardour reads VST3 classes only from its scanner's cache.
  LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 "$SCANNER" "$HOME/.vst3/Tarvik.vst3" >"$WORK/scan.log" 2>&1 ||
    fail "Ardour's VST3 scanner refused the bundle: $(cat "$WORK/scan.log")"
fi

# 1. The session, made headless.
NAME="tarvik-gui"
SESSION="$WORK/$NAME"
cp "$ROOT/scripts/ardour-lib.lua" "$WORK/lib.lua"
cat >"$WORK/create.lua" <<'EOF'
dofile(arg[1])
local dir, name, id, kind = arg[2], arg[3], arg[4], arg[5]
-- The device the configuration below names, so Ardour finds the session's own.
local track = new_dummy_session(dir, name, "Silence")
local plugin = ARDOUR.LuaAPI.new_plugin(Session, id, ARDOUR.PluginType[kind], "")
assert(not plugin:isnil(), "Ardour cannot load " .. id)
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in was not added")
Session:save_state("", false, false, false, false, false)
print("session made")
close_session()
EOF
made="$(run_lua "$WORK/create.lua" "$WORK/lib.lua" "$SESSION" "$NAME" "$ID" "$KIND")"
grep -q "^session made" <<<"$made" || fail "ardour7-lua made no session: $made"

# Ardour keeps each processor window's place and visibility as "P-<route>-<processor>";
# a visible one opens with the session, with the plug-in's own editor.
python3 - "$SESSION/$NAME.ardour" <<'EOF' || fail "no Tarvik in the session"
import sys
import xml.etree.ElementTree as ET
path = sys.argv[1]
tree = ET.parse(path)
for route in tree.getroot().iter("Route"):
    for processor in route.iter("Processor"):
        if processor.get("name") == "Tarvik":
            extra = ET.SubElement(tree.getroot(), "Extra")
            ui = ET.SubElement(extra, "UI")
            ET.SubElement(ui, "Window", {"name": f"P-{route.get('id')}-{processor.get('id')}", "visible": "1",
                                         "x-off": "0", "y-off": "0", "x-size": "-1", "y-size": "-1",
                                         "custom-ui": "1"})
            tree.write(path, encoding="UTF-8", xml_declaration=True)
            sys.exit(0)
sys.exit(1)
EOF

# Ardour has run before (its ".a7" mark: no first-run wizard), shows the
# dummy backend and starts the engine last used, the dummy, by itself.
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat >"$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device=""
               sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0"
               lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

# 2. The desktop and Ardour.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -fbdir "$WORK/fb" -nolisten tcp -noreset 3>"$WORK/display" \
  >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
wait_until 30 "Xvfb" grep -q '[0-9]' "$WORK/display"
export DISPLAY=":$(head -n 1 "$WORK/display")"
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
wait_until 30 "openbox" xdotool get_num_desktops
ardour -n -a "$SESSION/$NAME.ardour" >"$WORK/ardour.log" 2>&1 &
PIDS+=($!)
ardour_pid=$!
alive() { kill -0 "$ardour_pid" 2>/dev/null; }
editor_open() { alive && xdotool search --onlyvisible --name '^Tarvik$'; }
wait_until 90 "Tarvik's editor in Ardour" editor_open
EDITOR="$(xdotool search --onlyvisible --name '^Tarvik$' | head -n 1)"
PLUGIN_WINDOW="$(xdotool search --onlyvisible --name "Tarvik.*\\[$KIND\\]" | head -n 1)"
[ -n "$PLUGIN_WINDOW" ] || fail "no Ardour plug-in window around the editor"
echo "$ME: Ardour opened the editor in $((SECONDS - start)) s"

# The editor's window: EX EY (on the screen), EW EH.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$EDITOR")"
  EX=$X EY=$Y EW=$WIDTH EH=$HEIGHT
}
size_is() {
  geometry
  [ "$EW" = "$1" ] && [ "$EH" = "$2" ]
}
# Two copies of the screen 0.3 s apart that are the same: the editor is at rest.
settled() {
  cp "$FB" "$WORK/a.fb"
  sleep 0.3
  cp "$FB" "$WORK/b.fb"
  ! python3 "$FRAME" differs "$WORK/a.fb" "$WORK/b.fb" "$EX" "$EY" "$EW" "$EH"
}
wait_until 20 "the editor at 972x700" size_is 972 700
wait_until 20 "a still editor" settled
shot opened

# Saves the session with Ctrl+S (the plug-in window has the focus and passes
# Ardour's shortcuts on) and prints the value Ardour saved for a control.
SESSION_FILE="$SESSION/$NAME.ardour"
cat >"$WORK/value.py" <<'EOF'
import sys
import xml.etree.ElementTree as ET
path, name = sys.argv[1:]
for processor in ET.parse(path).getroot().iter("Processor"):
    if processor.get("name") == "Tarvik":
        for control in processor.iter("Controllable"):
            if control.get("name") == name:
                print(control.get("value"))
                sys.exit(0)
sys.exit(1)
EOF
# A newer file that holds the control (one half written does not parse).
saved_since() { [ "$(stat -c %y "$SESSION_FILE")" != "$1" ] && python3 "$WORK/value.py" "$SESSION_FILE" "$2"; }
saved_value() {
  local before focus tries
  before="$(stat -c %y "$SESSION_FILE")"
  focus="$(xdotool getwindowfocus -f)"
  # After a value typed in the VST3 editor, Ardour's plug-in window often
  # takes no shortcut until it is clicked; a user clicks its title bar, so does this.
  for tries in 1 2; do
    xdotool key ctrl+s
    (wait_until 10 "a save" saved_since "$before" "$1") >/dev/null 2>&1 && break
    echo "$ME: Ctrl+S saved nothing in 10 s (the focus on window $focus, the plug-in window is $PLUGIN_WINDOW);" \
      "clicking the plug-in window's title bar" >&2
    eval "$(xdotool getwindowgeometry --shell "$PLUGIN_WINDOW")"
    xdotool mousemove $((X + 200)) $((Y - 8)) click 1
    focus="$(xdotool getwindowfocus -f)"
  done
  saved_since "$before" "$1" >/dev/null || fail "Ardour did not save the session on Ctrl+S"
  python3 "$WORK/value.py" "$SESSION_FILE" "$1"
}
# Editor positions in faceplate units at the editor's zoom.
ZOOM=1
at() { python3 -c "import sys; print(round($EX + $1 * $ZOOM), round($EY + $2 * $ZOOM))"; }

failures=()
check() {
  if [ "$1" = 0 ]; then
    echo "$ME: ok: $2 ($((SECONDS - start)) s)"
  else
    echo "$ME: FAILED: $2 ($((SECONDS - start)) s)"
    failures+=("$2")
  fi
}

# 3. Slow drags on Mid Decay.
geometry
read -r KX KY <<<"$(at 582 251)"
before="$(saved_value "Mid Decay")"
turned=0
DRAGS=4
for drag in $(seq "$DRAGS"); do
  cp "$FB" "$WORK/before.fb"
  xdotool mousemove "$KX" "$KY"
  xdotool mousedown 1
  sleep 0.2
  # Up, down, up, down: the value stays inside its range.
  step=$((drag % 2 ? -5 : 5))
  for _ in 1 2 3 4 5 6; do
    xdotool mousemove_relative -- 0 "$step"
    sleep 0.05
  done
  xdotool mouseup 1
  knob_changed() { cp "$FB" "$WORK/now.fb" && python3 "$FRAME" differs "$WORK/before.fb" "$WORK/now.fb" $((KX - 40)) $((KY - 40)) 80 80; }
  pixels=yes
  (wait_until 5 "the knob to turn" knob_changed) >/dev/null 2>&1 || pixels=no
  value="$(saved_value "Mid Decay")"
  echo "$ME: drag $drag: knob redrawn: $pixels, Mid Decay $before -> $value"
  if [ "$pixels" = yes ] && python3 -c "import sys; sys.exit(0 if ($step < 0) == (float('$value') > float('$before')) and float('$value') != float('$before') else 1)"; then
    turned=$((turned + 1))
  fi
  before="$value"
done
check $((DRAGS - turned)) "slow drags under openbox: $turned of $DRAGS turned the knob"
shot dragged

# 4. The window manager resizes the plug-in window; the editor fits the largest zoom step.
# The reference: the faceplate at 100 %, nothing under the pointer.
xdotool mousemove 0 0
wait_until 20 "a still editor" settled
cp "$FB" "$WORK/reference.fb"
REF=("$EX" "$EY" "$EW" "$EH")
TOOLBAR=$(($(xdotool getwindowgeometry --shell "$PLUGIN_WINDOW" | sed -n 's/^HEIGHT=//p') - EH))
xdotool windowmove "$PLUGIN_WINDOW" 0 0
xdotool windowsize "$PLUGIN_WINDOW" 1300 $((925 + TOOLBAR))
(wait_until 20 "the editor's window at 1300x925" size_is 1300 925) || true
geometry
echo "$ME: host resize: the editor's window is ${EW}x${EH}"
wait_until 20 "a still editor" settled
shot resized
python3 "$FRAME" fitted "$WORK/reference.fb" "${REF[@]}" "$FB" "$EX" "$EY" "$EW" "$EH" 1.25 && fit=0 || fit=1
check "$fit" "a host resize to ${EW}x${EH} draws the faceplate at 125 % with the rest in the letterbox colour"

# 5. The editor's own Zoom submenu.
ZOOM=1.25
read -r MX MY <<<"$(at 300 170)"
cp "$FB" "$WORK/a.fb"
xdotool mousemove "$MX" "$MY" click 3
# The menu opens at the pointer: "Zoom ›" is its 10th row, the submenu's rows
# take its place (75 %, 100 %, 125 %, 150 %, 200 %), 18 units apart.
menu_open() { cp "$FB" "$WORK/now.fb" && python3 "$FRAME" differs "$WORK/a.fb" "$WORK/now.fb" "$MX" "$MY" 100 100; }
wait_until 10 "the editor menu" menu_open
read -r ZX ZY <<<"$(at 330 344)"
wait_until 10 "the row under the pointer" settled
cp "$WORK/b.fb" "$WORK/menu.fb"
xdotool mousemove "$ZX" "$ZY" click 1
read -r ZX ZY <<<"$(at 330 236)"
# The submenu's rows take the menu's place.
submenu_open() { cp "$FB" "$WORK/now.fb" && python3 "$FRAME" differs "$WORK/menu.fb" "$WORK/now.fb" "$ZX" "$ZY" 60 10; }
wait_until 10 "the Zoom submenu" submenu_open
xdotool mousemove "$ZX" "$ZY" click 1
(wait_until 20 "the editor's window at 1458x1050" size_is 1458 1050) || true
geometry
wait_until 20 "a still editor" settled
shot zoomed
python3 "$FRAME" fitted "$WORK/reference.fb" "${REF[@]}" "$FB" "$EX" "$EY" "$EW" "$EH" 1.5 && zoomed=0 || zoomed=1
[ "$EW" = 1458 ] && [ "$EH" = 1050 ] || zoomed=1
check "$zoomed" "Zoom › 150 %: Ardour's window holds the editor at ${EW}x${EH}, the faceplate drawn at 150 %"

# 6. Typing a value: "." and Return must reach the field.
ZOOM=1.5
read -r LX LY <<<"$(at 486 511)"
read -r TX TY <<<"$(at 516 541)"
# The control menu and the field ask for the keyboard while open, and give it back when closed.
editor_focused() { [ "$(xdotool getwindowfocus -f)" = "$EDITOR" ]; }
editor_unfocused() { ! editor_focused; }
focus_before="$(xdotool getwindowfocus -f)"
cp "$FB" "$WORK/a.fb"
xdotool mousemove "$LX" "$LY" click 3
# "Type a Value…" is the control menu's second row.
menu_open() { cp "$FB" "$WORK/menu.fb" && python3 "$FRAME" differs "$WORK/a.fb" "$WORK/menu.fb" "$TX" "$TY" 60 10; }
wait_until 10 "the control menu" menu_open
(wait_until 10 "the control menu to take the keyboard" editor_focused) || true
xdotool mousemove "$TX" "$TY"
wait_until 10 "the row under the pointer" settled
cp "$WORK/b.fb" "$WORK/menu.fb"
xdotool click 1
# The row's click closes the menu and opens the field in one frame.
menu_closed() { cp "$FB" "$WORK/now.fb" && python3 "$FRAME" differs "$WORK/menu.fb" "$WORK/now.fb" "$TX" "$TY" 60 10; }
wait_until 10 "the value field" menu_closed
shot field
xdotool type --delay 80 "7.5"
shot typed-before-return
xdotool key Return
(wait_until 10 "the value field to give the keyboard back" editor_unfocused) || true
echo "$ME: the keyboard focus: on window $focus_before before, on $(xdotool getwindowfocus -f) after the field (the editor is $EDITOR)"
shot typed
typed="$(saved_value "Mid Level")"
echo "$ME: typed 7.5 into Mid Level's field: the session holds $typed"
[ "$typed" = 7.5 ] && keys=0 || keys=1
check "$keys" "a value field takes \".\" and Return in Ardour's plug-in window"

# Messages the editor sends its host's windows must be ones they take.
warnings="$(grep -c "_XEMBED" "$WORK/ardour.log" || true)"
check "$((warnings > 0))" "Ardour's log holds $warnings warnings about XEMBED messages"

echo "$ME: $((SECONDS - start)) s"
[ "${#failures[@]}" = 0 ] || fail "${failures[*]}"
echo "$ME: PASS"
