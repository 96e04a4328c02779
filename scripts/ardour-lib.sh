# Shell helpers shared by the Ardour checks; the caller sets ROOT and WORK.

# Ardour's own log lines start with "[" (warnings, info); the scripts' lines are kept.
run_lua() {
  timeout 300 ardour7-lua "$@" >"$WORK/lua.log" 2>&1 || echo "ardour7-lua ended with status $?" >>"$WORK/lua.log"
  grep -v -e '^\[' -e "call slot" -e "call-slot" -e '^Butler drops' -e 'new MIDI buffer' "$WORK/lua.log" || true
}
# The stereo file of a "NAME: left|right" line (Ardour keeps one mono file per channel).
stereo() {
  local files
  files="$(sed -n "s/^$1: //p" <<<"$2")"
  [ -n "$files" ] || return 1
  python3 "$ROOT/scripts/wav_compare.py" join "${files%%|*}" "${files#*|}" "$WORK/$1.wav"
}
fail() {
  echo "$(basename "$0" .sh): FAIL: $*" >&2
  exit 1
}
