#!/usr/bin/env bash
# Builds the three presets and runs every test: the native suite, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the checks of
# the shipped DLL and the end-to-end runs of the DLL under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"

# The DLL first: the native tree's DLL checks and Wine tests use it.
cmake --preset win32
cmake --build --preset win32 -j "$jobs"

cmake --preset native
cmake --build --preset native -j "$jobs"

cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"

ctest --preset native -j "$jobs"
ctest --preset native-asan -j "$jobs"
