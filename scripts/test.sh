#!/usr/bin/env bash
# Builds Velvetine with warnings as errors and runs every test: unit tests, rendering tests under Xvfb,
# driver scenarios, then the engine and preference-store tests again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test

export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
# The SDL backend must link without the game library.
cmake --build --preset ci --target sdl_links_alone
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci -j "$jobs"

cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan -j "$jobs" --target test_platform_engine test_platform_services
ASAN_OPTIONS=detect_leaks=0 ctest --preset asan-ubsan -R '^test_platform_(engine|services)$'

echo "All tests passed."
