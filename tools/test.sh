#!/usr/bin/env bash
# Installs what is missing, builds a preset (dev unless `--preset NAME` comes first: dev is Debug
# with warnings as errors) and runs every test of it; further arguments go to ctest.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=dev
if [[ "${1:-}" == "--preset" ]]; then
  preset=${2:?"--preset needs a name (dev, asan)"}
  shift 2
fi
bash tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
