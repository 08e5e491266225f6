#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays. Extra arguments go to korvane.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/app/korvane "$@"
