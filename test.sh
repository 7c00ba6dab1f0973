#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Usage: ./test.sh [default|sanitize]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-default}

Tools/install-packages
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
Tools/format --check
ctest --preset "$preset" --parallel "$(nproc)"
