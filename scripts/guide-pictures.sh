#!/usr/bin/env bash
# Lists the pictures the pilot's guide shows, one path a line, sorted, as
# its image links give them (relative to the guide: VantrelMFD/NAME).  The
# guide's Markdown is the only list of them; the packaging and its test
# read it from here.
#
#   scripts/guide-pictures.sh [GUIDE.md]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
guide="${1:-$root/doc/VantrelMFD.md}"
pandoc "$guide" --from markdown --to plain --lua-filter "$root/scripts/guide-pictures.lua" \
    --output /dev/null | LC_ALL=C sort -u
