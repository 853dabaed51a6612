#!/usr/bin/env bash
# Runs the display-scale tests of the win64 build (ui_tests and
# controls_tests, the suites named Scaled*) at 96, 120, 144 and 192 DPI,
# each in a fresh wine prefix whose LogPixels is set before the tests start.
#   scripts/dpi-check.sh [DPI ...]
set -uo pipefail
cd "$(dirname "$0")/.."
tests=build/win64/tests
failed=0
for dpi in "${@:-96 120 144 192}"; do
  for dpi1 in $dpi; do
    (
      QL_DPI=$dpi1 . scripts/wine-session.sh
      for suite in ui_tests controls_tests; do
        (cd "$tests" && scripts_run="$OLDPWD/scripts/wine-run.sh" && \
          "$scripts_run" "./$suite.exe" --gtest_filter='Scaled*' --gtest_brief=1) \
          >"$session/$suite.log" 2>&1
        status=$?
        echo "dpi-check: $suite at $dpi1 DPI: $([ $status = 0 ] && echo passed || echo FAILED)"
        [ $status = 0 ] || { sed -n '1,80p' "$session/$suite.log"; exit 1; }
      done
    ) || failed=1
  done
done
exit $failed
