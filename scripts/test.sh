#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
echo "== configuring build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "== building"
ninja -C build -j"$(nproc)"
# shellcheck source=/dev/null
source scripts/test-env.sh
trap quvera_test_env_stop EXIT
cd build
# A scene test that fails once under a loaded machine runs once more; one
# that fails twice fails the suite.
ctest --output-on-failure --repeat until-pass:2 -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))" "$@"
