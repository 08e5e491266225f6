#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays. Extra arguments go to korvane.
# The build shows its progress (the first one takes a few minutes) and any error in full.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/install-deps.sh
echo "play.sh: configuring the release build" >&2
cmake --preset release >/dev/null
echo "play.sh: building build/release (the first build takes a few minutes, later ones seconds)" >&2
cmake --build --preset release
exec build/release/app/korvane "$@"
