#!/usr/bin/env bash
# The one list of Debian packages that building, playing and testing Vantorra need.
# Idempotent: installs only what is missing, and says nothing when all is present.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  # game libraries
  libbox2d-dev
  libpugixml-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri  # GL ES 2 backend; Mesa's llvmpipe without a display
  zlib1g-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libsqlite3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the desktop window driven by real clicks on a virtual display
  xvfb xdotool
  # asset build
  librsvg2-dev libcairo2-dev libfreetype-dev libpng-dev
  ffmpeg sox python3
  librsvg2-bin
  fonts-comfortaa
  libjpeg-dev
  # the Android host's Java classes, compiled and run on a desktop JVM by the tests
  default-jdk-headless
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
