#!/usr/bin/env bash
# A long chained bot run (default 100 stages) in one process under AddressSanitizer and
# UndefinedBehaviorSanitizer: builds the asan preset and runs the soak test, which prints each
# stage's engine objects (in use, kept for reuse, loaded) and resident memory at the menu step
# before it, and fails when the objects in use or the memory of the last ten stages grew more
# than 5 % over stages 10-20, or on a sanitizer report.
# `--preset dev` first runs it on the faster dev build instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=asan
if [[ "${1:-}" == "--preset" ]]; then
  preset=${2:?"--preset needs a name (dev, asan)"}
  shift 2
fi
stages=${1:-100}
[[ "$stages" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/soak.sh [--preset NAME] [STAGES]" >&2; exit 2; }
cmake --preset "$preset" >/dev/null
# The game plays generated content (stages, models, sprites, sounds) besides the committed one.
cmake --build --preset "$preset" --target korvane korvane_tests_app korvane_stages korvane_models korvane_sprites \
  korvane_sounds >/dev/null
KORVANE_SOAK_WALL_SECONDS=${KORVANE_SOAK_WALL_SECONDS:-86400} KORVANE_SOAK_STAGES=$stages exec "build/$preset/tests/app/korvane_tests_app" --gtest_filter='SoakRun.*'
