#!/usr/bin/env bash
# Builds with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and
# runs the tests that exercise engines, stores and damaged input.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== configuring build-asan/ (sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUVERA_SANITIZE=ON -DQUVERA_BUILD_BENCH=OFF >/dev/null
ninja -C build-asan -j"$(nproc)"
# shellcheck source=/dev/null
source scripts/test-env.sh
trap quvera_test_env_stop EXIT
# The GL drivers of the X display are unloaded before the leak check, and what
# they keep for the process cannot be told apart from a leak of ours; the
# software renderer of the offscreen platform draws the same scenes.
# Its screen is as large as the test display's, as the default one (800x600)
# holds no tablet window whole.
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/scripts/offscreen.json"
# Full stacks, so that what the system libraries keep matches their suppressions
# (with the fast unwinder such a block shows no library at all).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd build-asan
# The end-to-end walks run on real time and real sound for minutes; the screens
# they walk run under the sanitizers in their own scene tests. The gallery checks
# how texts are laid out, which the sanitizers do not change.
ctest --output-on-failure --repeat until-pass:2 -j8 -R "${QUVERA_SANITIZE_TESTS:-.}" -E "${QUVERA_SANITIZE_EXCLUDE:-^tst_e2e_|^tst_gallery_}"
