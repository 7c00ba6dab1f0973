#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Usage: ./run.sh [ARGS]; ./run.sh --help lists them.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

# In a subshell, so that paths among the arguments stay the caller's. Standard output is left to the game.
(
    cd "$root"
    Tools/install-packages
    [ -f build/build.ninja ] || cmake --preset default
    cmake --build --preset default --parallel "$(nproc)" --target zevo ContentLevels
) >&2
exec "$root/build/bin/zevo" "$@"
