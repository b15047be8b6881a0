#!/usr/bin/env bash
# Installs the Debian 12 packages Kestrune needs: with no argument those that building the
# plug-in needs (scripts/install.sh), with --tests also those that only the tests, benchmarks
# and tools use (scripts/run-tests.sh). Packages already installed are not asked for again, so
# a machine that has them all needs neither apt nor sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache patch
    juce-modules-source
    libexpat1-dev
)

if [ "${1:-}" = "--tests" ]; then
    packages+=(
        clang libclang-rt-14-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth libxtst-dev
        valgrind
    )
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--tests]" >&2
    exit 2
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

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
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" install -y -q "${missing[@]}"
