# Shared by the end-to-end scripts (source it): a private X display and wine
# prefix, Titrix started in a fresh folder, its windows found by title, keys
# and text sent with xdotool, what its windows show read with the observer
# (tests/e2e/observer.cpp), prefs.txt read back.
#
#   e2e_start_session          Xvfb on a free display of 141..150, a new prefix (scripts/wine-session.sh)
#   e2e_folder NAME            a fresh folder with titrix.exe and elements.txt
#   e2e_launch DIR             starts titrix.exe there (E2E_PID)
#   e2e_end_programs           ends every program of the prefix
#   e2e_wait_window TITLE      the window id of the visible window titled TITLE
#   e2e_wait_popup             an open menu or pop-up list (untitled window)
#   e2e_wait_other_window ID.. a window other than the ones given (a message)
#   e2e_activate ID            a click on the window's caption makes it active
#   e2e_look                   the program's windows and controls as listed now (E2E_SEEN)
#   e2e_look_for MATCH...      the same once a line matches (observer.exe wait)
#   e2e_pick FIELD COND...     a field of the lines of E2E_SEEN that meet every COND
#   e2e_wait_message           the message box shown now: E2E_BOX_TEXT, _TITLE, _OWNER, ...
#   e2e_hold SECONDS CHECK...  every listing for SECONDS passes CHECK (what must not happen)
#   e2e_text HANDLE            one window's or control's text, quickly even while the program is busy
#   e2e_wait_text_not HANDLE TEXT   its text once it is another (a calculation has begun)
#   e2e_post HANDLE MESSAGE    WM_CLOSE (close) or SC_CLOSE (syscommand-close) posted by another program
#   e2e_click HANDLE           BM_CLICK sent by another program, not waited for
#   e2e_close_box HANDLE       "X Y": the middle of the window's close box on the screen
#   e2e_rest_on HANDLE         the pointer moved to the middle of the window or control, and left there
#   e2e_stop_session           kills what the session started
#
# E2E_EXE names titrix.exe (default build/win64/app/titrix.exe), E2E_OBSERVER
# the observer (default build/win64/tests/e2e/observer.exe), E2E_WINE the
# wine loader (default wine64) and E2E_WINESERVER its server.

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_EXE=${E2E_EXE:-$E2E_ROOT/build/win64/app/titrix.exe}
E2E_ELEMENTS=${E2E_ELEMENTS:-$E2E_ROOT/app/elements.txt}
E2E_OBSERVER=${E2E_OBSERVER:-$E2E_ROOT/build/win64/tests/e2e/observer.exe}
E2E_TIMEOUT=${E2E_TIMEOUT:-60}  # seconds to wait for a window or an exit: a loaded machine may take 20 to start wine
E2E_WINE=${E2E_WINE:-/usr/lib/wine/wine64}
E2E_WINESERVER=${E2E_WINESERVER:-/usr/lib/wine/wineserver}

e2e_log() { echo "e2e: $*" >&2; }
e2e_fail() {
  e2e_log "FAIL: $*"
  return 1
}

# The session of scripts/wine-session.sh on a display of its own range.
e2e_start_session() {
  QL_DISPLAYS=${QL_DISPLAYS:-141 150} . "$E2E_ROOT/scripts/wine-session.sh"
  E2E_WORK=$session
}

# E2E_KEEP set: the session's folder (prefix, test folders) stays for a look.
e2e_stop_session() {
  QL_KEEP_SESSION=${E2E_KEEP:-} end_session
  return 0
}

# A fresh folder with the program and the element table.
e2e_folder() {
  local dir="$E2E_WORK/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$E2E_EXE" "$dir/titrix.exe"
  cp "$E2E_ELEMENTS" "$dir/elements.txt"
  echo "$dir"
}

# Ends every program of the session's prefix: nothing of a failed case stays behind.
e2e_end_programs() { "$E2E_WINESERVER" -k >/dev/null 2>&1; }

# Starts titrix.exe in DIR; E2E_PID is the wine process, E2E_STATUS_FILE
# receives its exit code.
e2e_launch() {
  local dir=$1
  E2E_STATUS_FILE="$dir/.exit-code"
  rm -f "$E2E_STATUS_FILE"
  (cd "$dir" && "$E2E_WINE" titrix.exe >"$dir/.output" 2>&1; echo $? >"$E2E_STATUS_FILE") &
  E2E_PID=$!
}

# What the program started last came to, when its window is not there: its
# exit code, or that it still runs, and the end of what it printed.
e2e_why_no_window() {
  [ -n "${E2E_STATUS_FILE:-}" ] || return 0
  local dir
  dir=$(dirname "$E2E_STATUS_FILE")
  if [ -s "$E2E_STATUS_FILE" ]; then
    e2e_log "  it ended with $(cat "$E2E_STATUS_FILE")"
  else
    e2e_log "  it still runs"
  fi
  [ -s "$dir/.output" ] && tail -n 20 "$dir/.output" | sed 's/^/e2e:   | /' >&2
  return 0
}

# Waits for the program to end; prints its exit code.
e2e_wait_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ ! -s "$E2E_STATUS_FILE" ]; do
    [ $SECONDS -lt $deadline ] || { e2e_log "titrix.exe did not end"; return 1; }
    sleep 0.1
  done
  cat "$E2E_STATUS_FILE"
}

# The id of the visible window titled exactly TITLE, waiting for it.
e2e_wait_window() {
  local title=$1 deadline=$((SECONDS + E2E_TIMEOUT)) id
  while :; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ $SECONDS -lt $deadline ] || { e2e_log "no window '$title'"; e2e_why_no_window; return 1; }
    sleep 0.1
  done
}

# The id of the program's visible untitled window (an open menu or the
# list of a pop-up), waiting for it; e2e_wait_no_popup waits until none is
# left. Keys sent before a menu opens would reach the window instead.
e2e_popup() {
  local id
  for id in $(xdotool search --onlyvisible --class titrix 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && { echo "$id"; return 0; }
  done
  return 1
}
e2e_wait_popup() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until e2e_popup; do
    [ $SECONDS -lt $deadline ] || { e2e_log "no menu or list opened"; return 1; }
    sleep 0.05
  done
}
e2e_wait_no_popup() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while e2e_popup >/dev/null; do
    [ $SECONDS -lt $deadline ] || { e2e_log "a menu or list stayed open"; return 1; }
    sleep 0.05
  done
}

# A visible window of the program other than the ones given, titled or
# not, at once (empty when there is none).
e2e_other_window() {
  local id k known
  for id in $(xdotool search --onlyvisible --class titrix 2>/dev/null); do
    known=
    for k in "$@"; do [ "$id" = "$k" ] && known=1; done
    [ -z "$known" ] && { echo "$id"; return 0; }
  done
  return 0
}

# A visible window of the program other than the ones given (a message
# box; untitled when no window is open yet), waiting for it.
e2e_wait_other_window() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) id
  until id=$(e2e_other_window "$@") && [ -n "$id" ]; do
    [ $SECONDS -lt $deadline ] || { e2e_log "no message box"; return 1; }
    sleep 0.1
  done
  echo "$id"
}

# Brings WINDOW to the front and makes it active as a user does, with a
# click on its caption (without a window manager, focusing an inactive
# window gives it the keys but not wine's activation, so its menu would
# not open).
e2e_activate() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool windowraise "$1" mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1
}

# Keys and text to the window WINDOW.
e2e_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" >/dev/null 2>&1
  xdotool key --delay 60 "$@"
}
e2e_type() {
  xdotool windowfocus --sync "$1" >/dev/null 2>&1
  xdotool type --delay 40 "$2"
}

# Line N (from 1) of DIR/prefs.txt, without its line end.
e2e_prefs_line() { sed -n "$2p" "$1/prefs.txt" | tr -d '\r'; }

# EXPECTED equals ACTUAL, or the test fails with LABEL.
e2e_expect() {
  [ "$2" = "$3" ] || { e2e_fail "$1: expected '$2', got '$3'"; return 1; }
}

# A screenshot of WINDOW as PNG.
e2e_screenshot() {
  local window=$1 out=$2
  xwd -id "$window" -silent >"$E2E_WORK/shot.xwd" || return 1
  python3 "$E2E_ROOT/scripts/e2e/xwd_to_png.py" "$E2E_WORK/shot.xwd" "$out"
}

# --- What the windows show (observer.exe; its header describes the lines) ---
# Fields: 1 kind, 2 handle, 3 process (window) or top-level window (control),
# 4 owner or parent, 5 state, 6 class, 7 8 left and top (a control's in its
# window's client area), 9 10 size, 11 X11 id (window) or control id,
# 12 text; item lines: 1 item, 2 combo box, 3 row, 4 selected or -, 5 text.
# Texts are escaped (\r, \n, \t, \\), so one line holds each.

# The program's windows now, into E2E_SEEN.
e2e_look() {
  E2E_SEEN=$(e2e_observer list --exe titrix.exe) ||
    { e2e_fail "the observer did not run"; return 1; }
}

# Waits until a line of the listing matches every MATCH (observer.exe wait:
# --kind, --class, --text, --state, --at X,Y, --handle, --window, --none,
# --count N); E2E_SEEN is then the listing in which it did.
e2e_look_for() {
  local err="$E2E_WORK/observer.err"
  E2E_SEEN=$(e2e_observer wait --exe titrix.exe --timeout "$E2E_TIMEOUT" "$@" 2>"$err") && return 0
  e2e_fail "the screen never showed: $*"
  cat "$err" >&2
  return 1
}

# Field FIELD of every line of E2E_SEEN whose fields meet each COND, one a
# line. COND: N=VALUE (field N is VALUE exactly, escapes as printed) or
# N~REGEX (an extended regular expression matches in field N).
e2e_pick() {
  local field=$1
  shift
  printf '%s\n' "$E2E_SEEN" | E2E_CONDS=$(printf '%s\n' "$@") awk -F'\t' -v field="$field" '
    BEGIN { n = split(ENVIRON["E2E_CONDS"], c, "\n")
            for (i = 1; i <= n; ++i) {
              match(c[i], /^[0-9]+/); col[i] = substr(c[i], 1, RLENGTH)
              op[i] = substr(c[i], RLENGTH + 1, 1); val[i] = substr(c[i], RLENGTH + 2) } }
    { for (i = 1; i <= n; ++i) if (op[i] == "~" ? $col[i] !~ val[i] : $col[i] != val[i]) next; print $field }'
}

# The same field of exactly one line, or the test fails with LABEL.
e2e_pick_one() {
  local label=$1 found
  shift
  found=$(e2e_pick "$@")
  [ -n "$found" ] && [ "$(printf '%s\n' "$found" | wc -l)" -eq 1 ] ||
    { e2e_fail "$label: $(printf '%s\n' "$found" | grep -c .) lines on the screen, one expected"; return 1; }
  printf '%s\n' "$found"
}

# The visible message box (a dialog of class #32770) of the program, waiting
# for it: E2E_BOX its handle, E2E_BOX_XID its X window (for the keys),
# E2E_BOX_TITLE, E2E_BOX_OWNER (0x0: none) and E2E_BOX_TEXT, the text of its
# static text control (id 65535), escaped.
e2e_wait_message() {
  e2e_look_for --kind window --class '#32770' --state visible || return 1
  E2E_BOX=$(e2e_pick_one "message box" 2 1=window 6=#32770) || return 1
  E2E_BOX_XID=$(e2e_pick 11 1=window 2="$E2E_BOX")
  E2E_BOX_TITLE=$(e2e_pick 12 1=window 2="$E2E_BOX")
  E2E_BOX_OWNER=$(e2e_pick 4 1=window 2="$E2E_BOX")
  E2E_BOX_TEXT=$(e2e_pick_one "message text" 12 1=control 3="$E2E_BOX" 6=Static 11=65535)
}

# Checks, for SECONDS, that every listing taken meanwhile passes CHECK
# (a command reading E2E_SEEN, e.g. that no second message box shows);
# fails at the first that does not.
e2e_hold() {
  local until=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000))
  shift
  while :; do
    e2e_look && "$@" || return 1
    [ "${EPOCHREALTIME//[!0-9]/}" -lt $until ] || return 0
    sleep 0.2
  done
}

# --- What another program does to the windows (observer.exe) ---

# Runs the observer with ARGS. Its own failures (exit 1 or 2) always come
# with a line "observer: ..."; an ending without one is wine's (seen about
# once in a hundred starts with both cores taken), and is said with the exit
# code and whatever wine printed, so that the failure names its cause.
e2e_observer() {
  local out err rc
  out=$(mktemp "$E2E_WORK/observer.XXXXXX") && err="$out.err" || return 1
  "$E2E_WINE" "$E2E_OBSERVER" "$@" >"$out" 2>"$err"
  rc=$?
  if [ $rc -ne 0 ] && ! grep -q '^observer: ' "$err"; then
    e2e_log "wine ended the observer ($1) with $rc and no word of the observer's: $(head -c 400 "$err" | tr '\n' ' ')"
  fi
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
  return $rc
}

e2e_text() { e2e_observer text --handle "$1"; }

# The text of HANDLE once it is other than TEXT, waiting for it ("\?", no
# answer, is no text).
e2e_wait_text_not() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) text
  while :; do
    text=$(e2e_text "$1") || { e2e_fail "the observer could not read $1"; return 1; }
    [ "$text" != "$2" ] && [ "$text" != '\?' ] && { printf '%s\n' "$text"; return 0; }
    [ $SECONDS -lt $deadline ] || { e2e_fail "$1 kept the text '$2'"; return 1; }
    sleep 0.05
  done
}

e2e_post() { e2e_observer post --handle "$1" --message "$2"; }
e2e_click() { e2e_observer click --handle "$1"; }
e2e_close_box() { e2e_observer closebox --handle "$1"; }

e2e_rest_on() {
  local point
  point=$(e2e_observer middle --handle "$1") || { e2e_fail "no middle of $1"; return 1; }
  # shellcheck disable=SC2086 # "X Y"
  xdotool mousemove $point
}

# Return answers the message box E2E_BOX; waits until it is gone.
e2e_answer_message() {
  e2e_keys "$E2E_BOX_XID" Return
  e2e_look_for --none --window "$E2E_BOX" >/dev/null
}
