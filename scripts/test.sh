#!/usr/bin/env bash
# Builds everything in debug and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake --preset debug >/dev/null
cmake --build build/debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"
