#!/usr/bin/env bash
# Builds the release game and starts it in a window. Extra arguments go to `nebrix play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target nebrix
exec build/release/nebrix play "$@"
