#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bus monitor's timings as a user meets them: bench/monitor_bench on a
# virtual X display (xcb, not offscreen) with Qt's accessibility bridge on,
# first with nothing on the accessibility bus, then with a client that
# listens and asks as a screen reader does (scripts/a11y_client.py).
# Needs the optimised build and the test packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$PWD/build/default/bench/monitor_bench
[ -x "$bench" ] || { echo "monitor_timings: build first ($bench)" >&2; exit 1; }
filter=${1:-.}
run() { # with_client
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
    sleep 1
    client=
    if [ "$1" = yes ]; then /usr/bin/python3 scripts/a11y_client.py & client=$!; sleep 1; fi
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
      "$2" --benchmark_min_time=0.3 --benchmark_filter="$3" 2>&1 | grep -v propagateSizeHints
    if [ -n "$client" ]; then kill "$client"; wait "$client" || true; fi
  ' run "$1" "$bench" "$filter"
}
echo "== accessibility bridge on, no client"
run no
echo "== accessibility bridge on, a screen reader's questions"
run yes
