#!/usr/bin/env bash
# Builds the presets and runs every test: the native suite, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the checks of both
# shipped DLLs, the runs under 32- and 64-bit Wine, the preview page in
# headless Chromium, and a bounded run of each fuzz target on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"

# The DLLs first: the native tree's DLL checks and Wine tests use them.
cmake --preset win32
cmake --build --preset win32 -j "$jobs"
cmake --preset win64
cmake --build --preset win64 -j "$jobs"

# The preview page: the native tree's browser tests open it.
cmake --preset web
cmake --build --preset web -j "$jobs"

cmake --preset native
cmake --build --preset native -j "$jobs"

cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

ctest --preset native -j "$jobs"
ctest --preset native-asan -j "$jobs"
# Each target runs for VANTREL_FUZZ_SECONDS (60 s), side by side; a crash,
# a sanitizer report, a leak or a broken invariant fails the run.
ctest --preset fuzz -j 2
