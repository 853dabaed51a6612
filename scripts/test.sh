#!/usr/bin/env bash
# Sets up the machine, builds every target and runs every test: linux (plain
# and sanitized) natively, linux32 under qemu-i386, win64 and win32 under
# wine (64-bit and 32-bit loaders) on a private X display and wine prefix,
# the win64 display-scale checks at 120, 144 and 192 DPI.
# Exits non-zero when any build or test fails.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh || exit 1

status=0
step() {
  echo "== $*"
  if ! "$@"; then
    echo "FAILED: $*"
    status=1
  fi
}

# The layers include only downward (docs/architecture.md); ctest repeats it.
step python3 scripts/check-layers.py

for preset in linux linux-asan linux32 win64 win32; do
  step cmake --preset "$preset" -Wno-dev >/dev/null
  step cmake --build --preset "$preset"
done

step ctest --preset linux -j2
step ctest --preset linux-asan -j2
step ctest --preset linux32 -j2

# A display and a wine prefix of our own, removed again however the tests end.
. scripts/wine-session.sh

step ctest --preset win64 -j2
# The display-scale suites at the other scales (ctest runs them at 96), and
# Titrix at 150 % against 100 %; each in fresh prefixes of its own.
timed() {
  local start=$SECONDS
  step "$@"
  echo "   ($((SECONDS - start)) s)"
}
timed scripts/dpi-check.sh 120 144 192
timed scripts/e2e/titrix_dpi_e2e.sh
step ctest --preset win32 -j2

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME BUILDS OR TESTS FAILED"; fi
exit $status
