#!/usr/bin/env bash
# Tavelo set-up: installs the Debian packages that are missing, builds, then runs.
#   ./dev.sh run    build and start the application
#   ./dev.sh test   build (with the fuzz targets) and run every test
#   ./dev.sh build  build only
#   ./dev.sh fuzz-speed [SECONDS]  build the fuzz targets, print each one's executions per second
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}; shift || true

PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6svg6
          qt6-qpa-plugins libgl-dev libxml2-dev clang libclang-rt-14-dev
          fonts-dejavu-core xvfb xauth tzdata)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)
BUILD=${TAVELO_BUILD_DIR:-build}
FUZZ_BUILD=${TAVELO_FUZZ_BUILD_DIR:-build-fuzz}

build_fuzz() {
  cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DTAVELO_FUZZ=ON -DTAVELO_BUILD_TESTS=OFF -DTAVELO_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" >/dev/null
  cmake --build "$FUZZ_BUILD" -j "$jobs" --target tavelo_fuzzers
}

build_main() {
  local extra=()
  [ -n "${1:-}" ] && extra+=("-DTAVELO_FUZZ_DIR=$(pwd)/$FUZZ_BUILD/fuzz")
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
  cmake --build "$BUILD" -j "$jobs"
}

install_missing
case "$mode" in
  build) build_main ;;
  run)
    build_main
    exec "./$BUILD/src/tavelo" "$@" ;;
  test)
    build_fuzz
    build_main fuzz
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --output-on-failure -j "$jobs" "$@" ;;
  fuzz-speed)
    build_fuzz
    TAVELO_FUZZ_BUILD_DIR="$FUZZ_BUILD" exec fuzz/exec_speed.sh "$@" ;;
  *) echo "usage: $0 run|test|build|fuzz-speed" >&2; exit 2 ;;
esac
