#!/usr/bin/env bash
# Installs the Debian packages a command needs when any is missing (through sudo when not root).
# Usage: scripts/packages.sh run|test
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config libsqlite3-dev libcurl4-openssl-dev libssl-dev
       libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libepoxy-dev libglm-dev
       nlohmann-json3-dev libcpp-httplib-dev libpng-dev libjpeg62-turbo-dev fonts-dejavu-core
       libgl1-mesa-dri ca-certificates)
# clang and its runtime libraries build the fuzz harnesses (libFuzzer, ASan, UBSan).
tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-dev)

case "${1:-}" in
  run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
