#!/usr/bin/env bash
# The Titrix benchmark under wine, all figures in one run, medians of 10
# runs (or $1): start to the main window drawn and the working set of
# titrix.exe against a plain user32 program with the same controls built for
# the same architecture, a 30-character formula and "C1000000" computed (the
# window's answers meanwhile); first the 64-bit programs, then the 32-bit
# ones (under wine's 32-bit loader). Needs the win64 and win32 builds; a
# private Xvfb display and prefix. Not a test: nothing is asserted, the
# figures go to docs/titrix.md.
#   scripts/bench-titrix.sh [RUNS [ARCH...]]   ARCH: win64, win32 (default both)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
shift $(($# > 0 ? 1 : 0))
archs=(win64 win32)
[ $# -eq 0 ] || archs=("$@")
for arch in "${archs[@]}"; do
  for f in app/titrix.exe bench/windows/plain_titrix.exe bench/windows/titrix_bench.exe; do
    [ -f "build/$arch/$f" ] || { echo "no build/$arch/$f: build the $arch preset first" >&2; exit 1; }
  done
done
source scripts/e2e/lib.sh
trap e2e_stop_session EXIT
e2e_start_session
w() { echo "Z:$(pwd)/$1" | tr / '\\'; }
for arch in "${archs[@]}"; do
  echo "== $arch"
  E2E_EXE=build/$arch/app/titrix.exe
  bench=build/$arch/bench/windows
  folder=$(e2e_folder "bench-$arch")
  cp "$bench/plain_titrix.exe" "$bench/titrix_bench.exe" "$folder/"
  (cd "$folder" && "$E2E_WINE" titrix_bench.exe "$(w titrix.exe)" "$(w plain_titrix.exe)" "$(w .)" "$runs")
done
