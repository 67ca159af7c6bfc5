#!/usr/bin/env bash
# The main job: builds the shipped DLLs (32- and 64-bit), the stand-in host
# and the native tools, then runs the 32-bit VantrelMFD.dll in the stand-in
# Orbiter.exe under Wine and prints what it registered and drew; the frames
# go to build/frames/.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
cmake --preset win32
cmake --build --preset win32 -j "$jobs"
cmake --preset win64
cmake --build --preset win64 -j "$jobs"
cmake --preset native
cmake --build --preset native -j "$jobs" --target vantrel_frame_png vantrel_scenario_runner

scripts/run-standin.sh "$@"
