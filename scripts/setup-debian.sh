#!/usr/bin/env bash
# Installs everything the builds and tests need on a fresh Debian 12
# machine: the cross toolchain, GoogleTest, Google Benchmark, libpng, and
# 32- and 64-bit Wine for running the shipped DLLs and the stand-in's parts.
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
    libpng-dev \
    wine wine32:i386 wine64
