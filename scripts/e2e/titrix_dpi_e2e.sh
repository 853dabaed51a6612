#!/usr/bin/env bash
# Titrix's main window at 150 % (144 DPI) against 100 % (96 DPI), each in a
# fresh prefix: every control of the main window sits at 1.5 times its place
# and size at 100 %, within 2 pixels (a pop-up's height is the system's
# closed height and is not compared). With a file given, the screenshot at
# 150 % goes there (docs/images/titrix-150.png is made this way).
#   scripts/e2e/titrix_dpi_e2e.sh [SCREENSHOT.png]
set -uo pipefail
source "$(dirname "$0")/lib.sh"
shot=${1:+$(realpath -m "$1")}

# The main window's controls at DPI, one line each: class left top width height.
controls_at() {
  local dpi=$1 picture=${2:-}
  (
    QL_DPI=$dpi e2e_start_session
    trap e2e_stop_session EXIT
    e2e_launch "$(e2e_folder "dpi$dpi")"
    main=$(e2e_wait_window Titrix) || exit 1
    sleep 1  # its first paint
    e2e_look || exit 1
    handle=$(e2e_pick 2 1=window 11="$main")
    printf '%s\n' "$E2E_SEEN" | awk -F'\t' -v h="$handle" '$1 == "control" && $3 == h { print $6, $7, $8, $9, $10 }'
    if [ -n "$picture" ]; then mkdir -p "$(dirname "$picture")" && e2e_screenshot "$main" "$picture" >&2; fi
    e2e_end_programs
  )
}

at96=$(controls_at 96) || { echo "titrix-dpi: no listing at 96 DPI" >&2; exit 1; }
at144=$(controls_at 144 "$shot") || { echo "titrix-dpi: no listing at 144 DPI" >&2; exit 1; }
[ -n "$at96" ] || { echo "titrix-dpi: no controls at 96 DPI" >&2; exit 1; }
paste -d' ' <(printf '%s\n' "$at96") <(printf '%s\n' "$at144") | awk '
  function off(a, b) { d = b - a * 1.5; return d < 0 ? -d : d }
  { n++
    if ($1 != $6) { print "titrix-dpi: control " n " is " $1 " at 96 DPI and " $6 " at 144"; bad++; next }
    worst = off($2, $7); if (off($3, $8) > worst) worst = off($3, $8); if (off($4, $9) > worst) worst = off($4, $9)
    if ($1 != "ComboBox" && off($5, $10) > worst) worst = off($5, $10)
    if (worst > 2) { print "titrix-dpi: " $1 " at " $2 "," $3 " " $4 "x" $5 " shows at " $7 "," $8 " " $9 "x" $10 " at 144 DPI"; bad++ } }
  END { print "titrix-dpi: " n " controls compared, " bad + 0 " off by more than 2 pixels"; exit bad > 0 }'
