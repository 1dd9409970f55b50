#!/usr/bin/env bash
# Builds the application and starts it on the bundled demo course.
# Extra arguments go to the application, e.g. --device tablet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
echo "== configuring build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$(nproc)"
exec ./build/app/quvera "$@"
