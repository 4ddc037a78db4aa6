#!/usr/bin/env bash
# Saves pictures of the program for the documentation: the main window with
# the loaded chip, the port base-address, bus operations, detection, go-to,
# fill and bus delay dialogs, the progress window of a load and the boxes it
# and a comparison end with, and the About box, taken on a virtual X display
# with a simulated 24C16, into docs/.
# Needs the optimised build (cmake --preset default && cmake --build --preset default)
# and the packages xvfb and xauth (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/default/app/tirvesk
if [ ! -x "$program" ]; then
  echo "screenshots: $program is missing; build first" >&2
  exit 1
fi
mkdir -p docs
# A fixed DPI and screen, so the pictures do not depend on the machine.
QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 timeout 120 \
  xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$program" --simulate 24c16 --screenshot docs
ls -l docs/*.png
