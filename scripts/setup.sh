#!/usr/bin/env bash
# Installs the Debian packages Tirvesk LT needs to build, test and benchmark,
# skipping those already present. Run as root on a fresh Debian 12, or as a
# user with sudo; it prints every step it takes.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  clang-format
  binutils
  xvfb xauth openbox
  fonts-dejavu-core fonts-dejavu-extra
  qt6-translations-l10n qt6-l10n-tools
  desktop-file-utils
  sigrok-cli
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all required packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
run() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
export DEBIAN_FRONTEND=noninteractive
run apt-get update -q
run apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
