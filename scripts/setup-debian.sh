#!/usr/bin/env bash
# Installs everything the builds and tests need on a fresh Debian 12
# machine: the cross toolchain, GoogleTest, Google Benchmark, libpng,
# giflib, FreeType with a font, the guide's converter, zip, 32- and
# 64-bit Wine for running the shipped DLLs in the stand-in host, and for the
# preview page emscripten (WebAssembly) and Chromium with Python 3 to test
# it headless, and npm for the page's accessibility audit (axe-core, from the
# npm registry at the version tests/browser/audit/package-lock.json holds);
# and the locales' sources, from which the zips' checker makes en_US.UTF-8
# for itself (localedef) to pack a second time in a collation that is not
# byte order.
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# sudo drops the caller's environment; env passes the setting through it.
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
apt_get update -q
apt_get install -y -q \
    cmake make git \
    clang lld llvm libclang-rt-14-dev \
    googletest libgtest-dev libbenchmark-dev \
    libpng-dev libgif-dev libfreetype-dev fonts-dejavu-core \
    pandoc zip unzip locales \
    wine wine32:i386 wine64 \
    emscripten chromium python3
# Debian's npm, unless the machine has one (a Node.js of its own brings it).
if ! command -v npm >/dev/null; then apt_get install -y -q npm; fi
(cd "$(dirname "$0")/../tests/browser/audit" && npm ci --no-audit --no-fund)
