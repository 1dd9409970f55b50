#!/usr/bin/env bash
# Two test runs whose environments overlap: stopping the first leaves the
# second's display and sound server working, and each removes only its own
# folder. The environment this test itself runs in is never touched.
#   test_env_overlap.sh SOURCE_DIR
set -uo pipefail
env_script="$1/scripts/test-env.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/quvera-overlap.XXXXXX")"
pids=()
cleanup() {
  touch "$work/a.stop" "$work/b.stop"
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# One run: sources the environment, reports it, waits to be told to stop.
run() { # name
  bash -c '
    source "$1" || exit 1
    printf "%s\n%s\n%s\n%s\n" "$DISPLAY" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$quvera_env_dir" > "$2.tmp"
    mv "$2.tmp" "$2.ready"
    for _ in $(seq 600); do [ -e "$2.stop" ] && break; sleep 0.1; done
    quvera_test_env_stop
    touch "$2.stopped"
  ' run "$env_script" "$work/$1" > "$work/$1.log" 2>&1 &
  pids+=($!)
}
wait_for() { # file
  for _ in $(seq 300); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "timed out waiting for $1: $(cat "$work"/*.log 2>/dev/null)"
}
field() { sed -n "$2p" "$work/$1.ready"; }
works() { # name: its display answers and its sound server answers
  DISPLAY="$(field "$1" 1)" xdpyinfo >/dev/null 2>&1 || return 1
  XDG_RUNTIME_DIR="$(field "$1" 2)" pactl info >/dev/null 2>&1 || return 2
}
# What the surrounding run has must still work at the end.
outer_display=0; outer_sound=0
[ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 && outer_display=1
pactl info >/dev/null 2>&1 && outer_sound=1

run a
wait_for "$work/a.ready"
run b
wait_for "$work/b.ready"

[ "$(field a 1)" != "$(field b 1)" ] || fail "both runs use display $(field a 1)"
[ "$(field a 2)" != "$(field b 2)" ] || fail "both runs use the runtime folder $(field a 2)"
for r in a b; do
  case "$(field $r 3)" in "$(field $r 4)"/*) ;; *) fail "run $r keeps Qt's caches in $(field $r 3)";; esac
  works $r || fail "run $r does not work before any stop (code $?)"
done

touch "$work/a.stop"
wait_for "$work/a.stopped"
works b || fail "stopping the first run broke the second (code $?)"
! DISPLAY="$(field a 1)" xdpyinfo >/dev/null 2>&1 || fail "the first run's display still answers"
[ ! -e "$(field a 4)" ] || fail "the first run's folder is left"
[ -e "$(field b 4)" ] || fail "the first run removed the second's folder"

touch "$work/b.stop"
wait_for "$work/b.stopped"
[ ! -e "$(field b 4)" ] || fail "the second run's folder is left"

# The run this test is part of still has its display and sound server.
[ $outer_display = 0 ] || xdpyinfo >/dev/null 2>&1 || fail "the surrounding run lost its display"
[ $outer_sound = 0 ] || pactl info >/dev/null 2>&1 || fail "the surrounding run lost its sound server"
echo "two overlapping test environments: each stops only its own"
