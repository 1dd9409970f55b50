#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$(nproc)"
# shellcheck source=/dev/null
source scripts/test-env.sh
cd build
ctest --output-on-failure -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))" "$@"
