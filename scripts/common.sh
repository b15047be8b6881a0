# Shared settings of the build scripts; sourced, not run.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# ccache hits are shared between fresh clones of the repository.
export CCACHE_BASEDIR="$repo_root"
export CCACHE_NOHASHDIR=1
