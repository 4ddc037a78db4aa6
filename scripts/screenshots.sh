#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves pictures of the program and of every dialog, taken on a virtual X
# display with a simulated 24C16: at 96 dpi into docs/ and at a scale of 2
# (QT_SCALE_FACTOR=2) into docs/scale-2/, and the same in English into
# docs/en/ and docs/en/scale-2/. Look at each one: no text may be cut
# and no two controls may overlap.
# Needs the optimised build (cmake --preset default && cmake --build --preset default)
# and the packages xvfb and xauth (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$PWD/build/default/app/tirvesk
if [ ! -x "$program" ]; then
  echo "screenshots: $program is missing; build first" >&2
  exit 1
fi
# The file dialog opens in the current folder: a folder of its own with one
# buffer file, at a fixed place, so that the pictures show no files of the
# machine and stay the same from run to run.
scratch=${TMPDIR:-/tmp}/tirvesk-screenshots
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
work=$scratch/dane
mkdir "$work"
head -c 2048 /dev/zero >"$work/pamiec.eep"
touch -d '2002-06-01 12:00' "$work/pamiec.eep"
# The simulated chip holds a few readable settings, so that the main window's
# view has something to show besides erased bytes.
chip=$scratch/chip.bin
{
  printf 'TV-SET CH01 PR01 VOL 32 BRIGHT 50 CONTRAST 45 '
  for i in $(seq 0 255); do printf "\\$(printf %03o "$i")"; done # every byte value once
} >"$chip"
head -c $((2048 - $(stat -c %s "$chip"))) /dev/zero | tr '\0' '\377' >>"$chip"
# A fixed DPI and screen, so the pictures do not depend on the machine.
shoot() { # language scale folder screen
  mkdir -p "$3"
  local out=$PWD/$3
  (cd "$work" && HOME="$work" QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 QT_SCALE_FACTOR="$2" timeout 120 \
    xvfb-run -a -s "-screen 0 $4x24 -dpi 96" \
    "$program" --lang "$1" --simulate "24c16=$chip" --screenshot "$out")
  ls -l "$3"/*.png
}
shoot pl 1 docs 1024x768
shoot pl 2 docs/scale-2 2048x1536
shoot en 1 docs/en 1024x768
shoot en 2 docs/en/scale-2 2048x1536
