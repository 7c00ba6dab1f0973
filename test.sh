#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Usage: ./test.sh [default|sanitize]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-default}

Tools/install-packages
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
Tools/format --check
if ! ctest --preset "$preset" --parallel "$(nproc)"; then
    # The leak checker stops every thread of a test's process at its exit, and its own tracer now and then crashes
    # doing so, after the test has passed, while a driver's threads are still winding down. A test that failed only
    # that way runs once more; any other failure stands.
    results=build$([ "$preset" = default ] || echo "-$preset")/Testing/Temporary
    failed=$(grep -c . "$results/LastTestsFailed.log" || true)
    crashed=$(grep -c '^==[0-9]*==LeakSanitizer has encountered a fatal error' "$results/LastTest.log" || true)
    ((failed > 0 && failed == crashed)) || exit 1
    echo "Running again the $failed tests whose leak checker crashed after they had passed" >&2
    ctest --preset "$preset" --rerun-failed
fi
