#!/usr/bin/env bash
# Builds Velvetine (release) and opens the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh run
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/velvetine "$@"
