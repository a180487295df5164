#!/usr/bin/env bash
# Builds Velvetine with warnings as errors and runs every test: unit tests, rendering tests under Xvfb,
# driver scenarios and a short monkey run; then all of it again under AddressSanitizer and UBSan (leak
# detection on, with suppressions only for libraries outside the project); then every fuzz harness for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test

export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
start=$SECONDS
# The three builds need about 6 GB together (the sanitizer build alone 4 GB); say so up front when the disk
# cannot hold them.
free_kb() { df -Pk . | awk 'NR==2 {print $4}'; }
if [ "$(free_kb)" -lt 6000000 ]; then
  echo "warning: only $(($(free_kb) / 1024)) MiB free on this disk; the builds need about 6 GB;" \
    "each build is removed once its stage has passed" >&2
fi
# On a short disk a stage's build goes once the stage has passed, so only one build is on disk at a time.
drop_when_short() {
  if [ "$(free_kb)" -lt 6000000 ]; then
    echo "Removing $1 to make room for the next stage."
    rm -rf "$1"
  fi
}

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
# The SDL backend must link without the game library.
cmake --build --preset ci --target sdl_links_alone
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci -j "$jobs"
echo "Suite passed ($((SECONDS - start)) s so far)."
drop_when_short build/ci

cmake --preset asan-ubsan >/dev/null
# Again under the sanitizers, with leak detection on: every suite (the rendering and window ones included),
# the driver scenarios and the monkey run. The sanitizer build's test programs and game close no shared
# library, so a leak left in Mesa or D-Bus still names its library when the check runs at exit.
cmake --build --preset asan-ubsan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan-ubsan -j "$jobs"
echo "Suite passed under ASan and UBSan ($((SECONDS - start)) s so far)."
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
drop_when_short build/asan-ubsan

scripts/fuzz.sh "${VELVETINE_FUZZ_SECONDS:-30}"
echo "All tests passed ($((SECONDS - start)) s)."
