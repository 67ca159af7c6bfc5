#!/usr/bin/env bash
# Configures and builds the presets the main job and the tests share: the
# shipped DLLs with their stand-in hosts (win32, win64) and the preview
# page (web), then the native tree, whose DLL checks, Wine tests and
# browser tests use those trees.  TARGETs
# limit the native build to those; by default it builds everything.
#
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
for preset in win32 win64 web; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
done

targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --preset native
cmake --build --preset native -j "$jobs" "${targets[@]}"
