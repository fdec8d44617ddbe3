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

# The tests labelled "sanitize" again in an AddressSanitizer/UndefinedBehaviorSanitizer build, and
# the concurrency tests labelled "tsan" in a ThreadSanitizer build (only their own targets are built).
if [ "${VANTREL_SKIP_SANITIZERS:-0}" != "1" ]; then
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON \
        -DVANTREL_BUILD_BENCHMARKS=OFF
    cmake --build build/sanitize --parallel "$jobs" --target vantrel_sanitize_tests
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs" --timeout 900 -L sanitize || status=$?

    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCHMARKS=OFF \
        -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
        -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread"
    cmake --build build/tsan --parallel "$jobs" --target vantrel_tsan_tests
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        ctest --test-dir build/tsan --output-on-failure --parallel "$jobs" --timeout 900 -L tsan || status=$?
fi

exit $status
