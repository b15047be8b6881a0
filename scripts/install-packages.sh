#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kestrune needs.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libxtst-dev
    clang libclang-rt-14-dev
    libexpat1-dev
    valgrind
    patch
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${packages[@]}"
