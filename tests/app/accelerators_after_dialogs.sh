#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's accelerators still work after a dialog they opened has
# closed: on a virtual X display, under the light window manager Openbox or
# with no window manager at all, real key presses (xdotool, through the X
# server and whatever has the focus) open F3's and Ctrl+G's dialogs, Esc
# closes them, and the same keys open them again.
#   accelerators_after_dialogs.sh PROGRAM openbox|none
set -euo pipefail
program=$1
manager=$2
for tool in xvfb-run xdotool ${manager/none/}; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --test" >&2; exit 1; }
done
if [ -z "${INSIDE_DISPLAY:-}" ]; then
  exec env INSIDE_DISPLAY=1 xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
if [ "$manager" != none ]; then
  "$manager" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
QT_QPA_PLATFORM=xcb "$program" --lang pl --simulate 24c16 >/dev/null 2>&1 &
app=$!

# The visible window with exactly this title, waited for up to 10 s.
window() {
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}
main=$(window 'Tirvesk LT for W95' || true)
[ -n "$main" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"

failed=0
for step in "F3 Informacje systemowe" "ctrl+g Przejdź do adresu" "F3 Informacje systemowe" \
            "ctrl+g Przejdź do adresu"; do
  key=${step%% *}
  title=${step#* }
  xdotool key "$key"
  dialog=$(window "$title" || true)
  if [ -z "$dialog" ]; then
    echo "under $manager: $key opened no \"$title\" after a dialog had closed" >&2
    failed=1
    break
  fi
  sleep 0.3
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 0.3
done
[ "$failed" = 0 ] && echo "under $manager: F3 and Ctrl+G opened their dialogs again and again"
exit "$failed"
