# Sourced by every script that runs Windows programs: a private X display and
# a private wine prefix, both removed when the script ends. Exports DISPLAY,
# WINEPREFIX and QL_WINEPREFIX (which scripts/wine-run.sh uses). 64-bit and
# 32-bit programs run in the prefix alike: wine64 hands a 32-bit executable
# to wine's 32-bit loader (Debian's wine32:i386, scripts/setup.sh).
#   QL_DISPLAYS="FIRST LAST"   the display numbers to choose from (default 91 180)
#   QL_KEEP_SESSION=1          the session's folder stays when it ends
#   QL_DPI=144                 the display's DPI in the prefix (LogPixels; 96 = 100 %, 144 = 150 %)
session=$(mktemp -d /tmp/quillon-wine.XXXXXX)
xvfb_pid=
end_session() {
  WINEPREFIX="$session/prefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1
  wait >/dev/null 2>&1 || true
  [ -n "${QL_KEEP_SESSION:-}" ] || rm -rf "$session"
}
trap end_session EXIT

display=
for n in $(seq ${QL_DISPLAYS:-91 180}); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display among ${QL_DISPLAYS:-91 180}" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$session/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export QL_WINEPREFIX="$session/prefix" WINEPREFIX="$session/prefix"
deadline=$((SECONDS + 10))
until xdpyinfo >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
  sleep 0.1
done
# Made once, before tests start wine in parallel; with wine32 installed the
# prefix gets its 32-bit system folder (syswow64) too.
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
if [ ! -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  echo "wine-session: no 32-bit support in the prefix: 32-bit programs will not start (scripts/setup.sh installs wine32:i386)" >&2
fi
# A program that crashes ends at once with wine's backtrace on standard
# error; by default the crash dialog would wait for a user, until the test's
# time runs out.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Unmanaged windows drawn by wine itself: without a window manager the
# default makes hiding or destroying a visible window wait two seconds.
for key in Managed Decorated; do
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v "$key" /t REG_SZ /d N /f >/dev/null 2>&1
done
# The fonts a Windows user sees (Tahoma, Marlett for the caption buttons).
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
# The display's scale, read by programs when they start.
if [ -n "${QL_DPI:-}" ]; then
  /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$QL_DPI" /f >/dev/null 2>&1
fi
/usr/lib/wine/wineserver -w
