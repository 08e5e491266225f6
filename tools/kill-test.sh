#!/usr/bin/env bash
# Kills the bot-driven game with SIGKILL at random moments COUNT times (default 500) on one data
# dir and checks the settings store after each: it opens whole and holds progress the stage-end
# rules can produce. Builds the dev preset first. KORVANE_KILL_SEED repeats a sequence; the
# last line gives the figures.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
count=${1:-500}
[[ "$count" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/kill-test.sh [COUNT]" >&2; exit 2; }
cmake --preset dev >/dev/null
cmake --build --preset dev --target korvane korvane_tests_app >/dev/null
KORVANE_KILL_ROUNDS=$count exec build/dev/tests/app/korvane_tests_app --gtest_filter='KillRun.*'
