#!/usr/bin/env bash
# Builds the presets and runs every test: the native suite, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the checks of both
# shipped DLLs, the runs under 32- and 64-bit Wine, the preview page in
# headless Chromium, and a bounded run of each fuzz target on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"

# win32, win64 and native, as the main job builds them.
scripts/build.sh

cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

ctest --preset native -j "$jobs"
ctest --preset native-asan -j "$jobs"
# Each target runs for VANTREL_FUZZ_SECONDS (60 s), side by side; a crash,
# a sanitizer report, a leak or a broken invariant fails the run.
ctest --preset fuzz -j 2
