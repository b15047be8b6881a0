#!/usr/bin/env bash
# Installs the packages the build needs (through sudo unless run as root), builds the plug-in
# in Release and installs the VST3 bundle into ~/.vst3. The build runs one job per processor;
# KESTRUNE_JOBS=N limits it to N (for example KESTRUNE_JOBS=2 scripts/install.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo_root/scripts/install-packages.sh"

build_dir="$repo_root/build-release"
cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF
cmake --build "$build_dir" --target Kestrune_VST3 -j "$jobs"

bundle="$build_dir/src/Kestrune_artefacts/Release/VST3/Kestrune.vst3"
target_dir="$HOME/.vst3"
mkdir -p "$target_dir"
rm -rf "$target_dir/Kestrune.vst3"
cp -R "$bundle" "$target_dir/"
echo "Installed $target_dir/Kestrune.vst3"
