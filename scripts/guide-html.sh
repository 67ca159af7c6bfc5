#!/usr/bin/env bash
# Turns the pilot's guide into one standalone HTML page with its stylesheet
# embedded: its table of contents after the opening section (or at the
# marker <!-- contents -->, guide-contents.lua), every table in a frame
# that scrolls sideways on a narrow screen (guide-tables.lua).  The
# pictures stay separate files next to the page (VantrelMFD/NAME), as the
# guide links them.
#
#   scripts/guide-html.sh OUT.html [GUIDE.md]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: scripts/guide-html.sh OUT.html [GUIDE.md]}"
guide="${2:-$root/doc/VantrelMFD.md}"

header="$(mktemp)"
trap 'rm -f "$header"' EXIT
{ echo '<style>'; cat "$root/doc/VantrelMFD.css"; echo '</style>'; } >"$header"

pandoc "$guide" --from markdown --to html5 --standalone \
    --metadata pagetitle="Vantrel MFD: pilot's guide" --metadata lang=en \
    --metadata document-css=false \
    --lua-filter "$root/scripts/guide-contents.lua" --lua-filter "$root/scripts/guide-tables.lua" \
    --include-in-header "$header" --output "$out"
