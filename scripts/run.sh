#!/usr/bin/env bash
# Builds Velvetine (release, the game alone) and opens the game in a window. Extra arguments go to the game.
# Without a display it builds nothing and says how to run the game without a window instead.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
game="$root/build/release/velvetine"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<EOF
No display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set).

Without a window, the automation driver plays a script against the real game:
    $game --headless --data-dir /tmp/velvetine --script FILE
  (build it first with: cmake --preset release && cmake --build --preset release --target velvetine)
Example scripts: $root/tests/scenarios/*.vts

With a virtual display (Debian package xvfb):
    xvfb-run -a -s "-screen 0 1280x1024x24" $0 $*
EOF
  exit 1
fi

scripts/packages.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target velvetine
exec "$game" "$@"
