#!/usr/bin/env bash
# The main job: builds the shipped DLLs (32- and 64-bit), the stand-in host
# and the native tools; flies the built-in ascent through the 32-bit
# VantrelMFD.dll in the stand-in Orbiter.exe under Wine (scripts/fly.sh:
# frames, animation, contact sheet, the guide's pictures in build/frames/);
# refreshes the README's animation (doc/ascent.gif); builds the preview
# page (the web preset: build/web/VantrelMFD-preview.html); builds the
# add-on's zips from those pictures and the page (scripts/package.sh:
# dist/, with SHA256SUMS); and prints where everything is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh vantrel_frames vantrel_scenario_runner

scripts/fly.sh --out build/frames
if ! cmp -s build/frames/ascent-small.gif doc/ascent.gif; then
    cp build/frames/ascent-small.gif doc/ascent.gif
    echo "doc/ascent.gif changed: the README's animation is new"
fi

echo "== The add-on"
scripts/package.sh --pictures build/frames
echo
echo "== Where it is"
echo "frames:        $PWD/build/frames/ascent/"
echo "animation:     $PWD/build/frames/ascent.gif (README: $PWD/doc/ascent.gif)"
echo "contact sheet: $PWD/build/frames/contact-sheet.png"
echo "preview page:  $PWD/build/web/VantrelMFD-preview.html (open it in a browser)"
echo "zips:          $(ls "$PWD"/dist/VantrelMFD-*.zip | tr '\n' ' ')"
echo "their sums:    $PWD/dist/SHA256SUMS (cd dist && sha256sum -c SHA256SUMS)"
