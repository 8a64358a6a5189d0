#!/usr/bin/env bash
# Installs every Debian package the Tidewell client needs to build, run and test.
# Idempotent: packages already present are left alone; safe to run on every build.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libluajit2-5.1-dev nlohmann-json3-dev libasio-dev libcurl4-openssl-dev
  libzip-dev zlib1g-dev libssl-dev libpng-dev libjpeg-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev
  libsndfile1-dev
  fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  zip unzip
)

# scripts/fuzz.sh also needs clang (libFuzzer and the sanitizers' runtime come with it).
if [ "${1:-}" = "--fuzz" ]; then PACKAGES+=(clang); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
