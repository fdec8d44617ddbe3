#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and its tests, and runs every test: the main build
# under a virtual X server, then the tests labelled "sanitize" in an ASan/UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/test --parallel "$jobs"

status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir build/test --output-on-failure --parallel "$jobs" --timeout 900 || status=$?

if [ "${VANTREL_SKIP_SANITIZERS:-0}" != "1" ]; then
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON \
        -DVANTREL_BUILD_BENCHMARKS=OFF
    cmake --build build/sanitize --parallel "$jobs" --target vantrel_sanitize_tests
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs" --timeout 900 -L sanitize || status=$?
fi

exit $status
