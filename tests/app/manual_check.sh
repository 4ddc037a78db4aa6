#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds each program's --help against its manual page, so that the two
# cannot drift apart: every option and every tirvesk-cli command that --help
# lists is in the page, every chip type and fault item of --simulate is in
# both pages and both --help texts, and both pages format without a warning
# (groff -ww) and have a NAME line that lexgrog reads.
#   manual_check.sh TIRVESK TIRVESK_PAGE TIRVESK_CLI TIRVESK_CLI_PAGE
set -uo pipefail
gui=$1 gui_page=$2 cli=$3 cli_page=$4
failures=0
fail() {
  echo "manual check: $*" >&2
  failures=$((failures + 1))
}

# The page's text with roff's escaped hyphens plain, as a reader sees them.
page_text() { sed 's/\\-/-/g' "$1"; }

# Options as --help lists them at the start of a line: "  --name", "  -v".
help_options() {
  grep -oE '^  (-[a-zA-Z], )?--?[a-zA-Z0-9][a-zA-Z0-9-]*' | grep -oE -- '--?[a-zA-Z0-9][a-zA-Z0-9-]*'
}

# The --simulate items: the chip types of the TYPE line (and the line after
# it) and the fault items, each on its own line below "faults as items".
simulate_items() {
  awk '
    /TYPE +a chip type:/ { types = 1; sub(/.*a chip type:/, "") }
    types && /or device/ { sub(/or device.*/, ""); print; types = 0; next }
    types { print; next }
    /faults as items/ { faults = 1; next }
    faults { match($0, /^ */) }
    faults && RLENGTH == 22 && /^ *[a-z]/ { print $1; next }
    faults && RLENGTH < 22 { faults = 0 }
  ' | tr ' ' '\n' | grep -v '^$' | sort -u
}

for pair in "$gui:$gui_page" "$cli:$cli_page"; do
  program=${pair%%:*} page=${pair#*:}
  name=$(basename "$program")
  help=$("$program" --help) || fail "$name --help failed"
  text=$(page_text "$page")
  for option in $(help_options <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$text" ||
      fail "$name --help lists $option, $(basename "$page") does not: add it to OPTIONS"
  done
  warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "groff -ww warns on $(basename "$page"): $warnings"
  lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog cannot read the NAME section of $(basename "$page")"
done

# tirvesk-cli's commands, listed under "Commands:" in its --help.
cli_text=$(page_text "$cli_page")
for command in $("$cli" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }'); do
  grep -qE "^\.B[IR]? +\"?$command( |\"|$)" <<<"$cli_text" ||
    fail "tirvesk-cli --help lists the command $command, tirvesk-cli.1 does not: add it to COMMANDS"
done

gui_items=$("$gui" --help | simulate_items)
cli_items=$("$cli" --help | simulate_items)
[ -n "$gui_items" ] || fail "no --simulate items found in tirvesk --help"
[ "$gui_items" = "$cli_items" ] ||
  fail "the two --help texts list different --simulate items: $(diff <(echo "$gui_items") <(echo "$cli_items") | tr '\n' ' ')"
for page in "$gui_page" "$cli_page"; do
  text=$(page_text "$page")
  for item in $(sort -u <<<"$gui_items"$'\n'"$cli_items"); do
    grep -qiF -- "${item%%=*}" <<<"$text" ||
      fail "--help names the --simulate item $item, $(basename "$page") does not"
  done
done

exit $((failures > 0))
