#!/usr/bin/env bash
# Builds the content fuzz target with clang and runs it for a while.
#   scripts/fuzz.sh [seconds]     (default 20)
# Exits non-zero when the fuzzer finds a crash, leak or undefined behaviour;
# the input that shows it is left under build-fuzz/artifacts/.
set -euo pipefail
seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUVERA_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$build" -j8 fuzz_content fuzz_seeds

corpus="$build/corpus"
mkdir -p "$corpus" "$build/artifacts"
"$build/fuzz_seeds" "$corpus"
"$build/fuzz_content" "$corpus" \
  -dict="$root/fuzz/content.dict" \
  -max_total_time="$seconds" \
  -max_len=65536 \
  -rss_limit_mb=2048 \
  -timeout=10 \
  -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/"
