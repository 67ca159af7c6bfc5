#!/usr/bin/env bash
# Installs everything the builds and tests need on a fresh Debian 12
# machine: the cross toolchain, GoogleTest, Google Benchmark, the picture
# libraries and caption font of the frames tool, pandoc and zip for the
# guide and the add-on's zips, and 32-bit Wine for running the shipped DLL
# in the stand-in host.
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q \
    cmake make git \
    clang lld llvm libclang-rt-14-dev \
    googletest libgtest-dev libbenchmark-dev \
    libpng-dev libgif-dev libfreetype-dev fonts-dejavu-core \
    pandoc zip unzip \
    wine wine32:i386
