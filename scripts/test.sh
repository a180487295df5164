#!/usr/bin/env bash
# Builds Velvetine with warnings as errors and runs every test: unit tests, rendering tests under Xvfb,
# driver scenarios and a short monkey run; then the platform suites again under AddressSanitizer and UBSan
# (leak detection on, with suppressions only for libraries outside the project); then every fuzz harness
# for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh test

export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
start=$SECONDS
# The three builds need about 3 GB together; say so up front when the disk cannot hold them.
free_kb=$(df -Pk . | awk 'NR==2 {print $4}')
if [ "$free_kb" -lt 3000000 ]; then
  echo "warning: only $((free_kb / 1024)) MiB free on this disk; the builds need about 3 GB" >&2
fi

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
# The SDL backend must link without the game library.
cmake --build --preset ci --target sdl_links_alone
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci -j "$jobs"
echo "Suite passed ($((SECONDS - start)) s so far)."

cmake --preset asan-ubsan >/dev/null
# Under the sanitizers: the engine, services, web, store and log suites (leak detection on).
sanitized='^test_platform_(engine|services|web|prefs|device|log)$'
cmake --build --preset asan-ubsan -j "$jobs" --target test_platform_engine test_platform_services \
  test_platform_web test_platform_prefs test_platform_device test_platform_log
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan-ubsan -j "$jobs" -R "$sanitized"
echo "Suites passed under ASan and UBSan ($((SECONDS - start)) s so far)."
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

scripts/fuzz.sh "${VELVETINE_FUZZ_SECONDS:-30}"
echo "All tests passed ($((SECONDS - start)) s)."
