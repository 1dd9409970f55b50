#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while:
#   fuzz_content   deciphering, unpacking and XML decoding of content files
#   fuzz_settings  decoding of the settings store's stored values
#   scripts/fuzz.sh [seconds per target] [extra libFuzzer options...]     (default 20)
# Exits non-zero when a fuzzer finds a crash, leak or undefined behaviour (the input
# that shows it is left under build-fuzz/artifacts/), or when a content parser never
# read an input to its end (the run then tested its error paths only).
set -euo pipefail
seconds="${1:-20}"
shift || true
extra=("$@")
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUVERA_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$build" -j8 fuzz_content fuzz_settings fuzz_seeds

mkdir -p "$build/corpus" "$build/corpus-settings" "$build/artifacts"
"$build/fuzz_seeds" "$build/corpus" "$build/corpus-settings"

run() { # target corpus dictionary max_len
  "$build/$1" "$2" -dict="$3" -max_len="$4" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" ${extra[@]+"${extra[@]}"} > "$build/$1.log" 2>&1 \
    || { tail -40 "$build/$1.log"; return 1; }
  grep -E '^(stat::|fuzz_|Done)' "$build/$1.log" || true
}
run fuzz_content "$build/corpus" "$root/fuzz/content.dict" 65536
run fuzz_settings "$build/corpus-settings" "$root/fuzz/settings.dict" 4096

# Every parser must have read some input through.
accepted=$(grep -h '^fuzz_content accepted:' "$build/fuzz_content.log" | tail -1)
echo "$accepted"
if [ -z "$accepted" ] || echo "$accepted" | grep -Eq '(languages|lessons|items|grammar) 0 '; then
  echo "fuzz_content: a parser never accepted an input" >&2
  exit 1
fi
