#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refuses a source file without its licence line: every C++ source, CMake
# file, script, manual page and metadata file names the licence near its top.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=$(git ls-files '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' '*.bash' '*.1' '*.xml' '*.desktop' .ci/run debian/rules |
  grep -v '/fixtures/' | while read -r f; do
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
  done)
if [ -n "$missing" ]; then
  echo "licence check: these files lack the line 'SPDX-License-Identifier: GPL-3.0-or-later'" >&2
  echo "in their first three lines (as a comment of the file's kind, after a #! line):" >&2
  echo "$missing" >&2
  exit 1
fi
