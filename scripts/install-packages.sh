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

# Another apt (an unattended upgrade, a package manager window) may hold apt's locks: wait up to
# ten minutes for them instead of failing at once. apt-get install waits by itself with
# DPkg::Lock::Timeout; apt-get update ignores that for the package lists' lock, so it is tried
# again while the lock is what stops it.
lock_timeout=600

update_lists() {
    local waited=0 output
    while true; do
        if output="$("${as_root[@]}" apt-get update -q 2>&1)"; then
            printf '%s\n' "$output"
            return 0
        fi
        if ! grep -q "Could not get lock" <<<"$output" || [ "$waited" -ge "$lock_timeout" ]; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        [ "$waited" -eq 0 ] && echo "Waiting for another apt to release its lock..." >&2
        sleep 5
        waited=$((waited + 5))
    done
}

update_lists
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" install -y -q "${packages[@]}"
