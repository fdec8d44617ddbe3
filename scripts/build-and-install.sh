#!/usr/bin/env bash
# Installs what is missing, builds the plug-in in Release and installs the modules into
# ~/.vst3 and ~/.clap.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
cmake --build build/release --parallel
cmake --install build/release
echo "Installed vantrelPhaser.vst3 into ~/.vst3 and vantrelPhaser.clap into ~/.clap"
