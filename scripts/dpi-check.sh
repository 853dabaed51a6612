#!/usr/bin/env bash
# Runs the display-scale tests of the win64 build (the Scaled* suites of
# ui_tests and controls_tests) at 96, 120, 144 and 192 DPI, or at the DPIs
# given, each in a fresh wine prefix whose LogPixels is set before they start.
#   scripts/dpi-check.sh [DPI ...]
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dpis=("$@")
[ ${#dpis[@]} -gt 0 ] || dpis=(96 120 144 192)
failed=0
for dpi in "${dpis[@]}"; do
  (
    QL_DPI=$dpi . scripts/wine-session.sh
    status=0
    for suite in ui_tests controls_tests; do
      if (cd build/win64/tests && "$root/scripts/wine-run.sh" "./$suite.exe" --gtest_filter='Scaled*') >"$session/$suite.log" 2>&1; then
        echo "dpi-check: $suite at $dpi DPI passed"
      else
        echo "dpi-check: $suite at $dpi DPI FAILED"
        grep -E -A5 "Failure" "$session/$suite.log" | head -80
        status=1
      fi
    done
    exit $status
  ) || failed=1
done
exit $failed
