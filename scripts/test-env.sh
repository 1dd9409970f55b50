#!/usr/bin/env bash
# Starts what the tests need and nothing else: a virtual X display with Mesa
# (so effects render) and a sound server with a null sink. Source it; a later
# source in another shell reuses both. quvera_test_env_stop stops what this
# shell started, and only that.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/quvera-xdg-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
quvera_started_pulse=""
quvera_started_xvfb=""
if ! pactl info >/dev/null 2>&1; then
  quvera_started_pulse=1
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n --system=false \
    --load="module-null-sink sink_name=null" --load=module-native-protocol-unix >/dev/null 2>&1 || true
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink null >/dev/null 2>&1 || true
fi

quvera_display_file="$XDG_RUNTIME_DIR/quvera-display"
if [ -z "${DISPLAY:-}" ] && [ -f "$quvera_display_file" ]; then
  quvera_display="$(cat "$quvera_display_file")"
  DISPLAY="$quvera_display" xdpyinfo >/dev/null 2>&1 && export DISPLAY="$quvera_display"
fi
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  quvera_display=""
  for n in $(seq 90 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then quvera_display=":$n"; break; fi
  done
  if [ -z "$quvera_display" ]; then
    echo "test-env: no free X display number" >&2
    return 1 2>/dev/null || exit 1
  fi
  Xvfb "$quvera_display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  quvera_started_xvfb=$!
  export DISPLAY="$quvera_display"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  echo "$quvera_display" > "$quvera_display_file"
fi
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

quvera_test_env_stop() {
  if [ -n "$quvera_started_xvfb" ]; then
    kill "$quvera_started_xvfb" 2>/dev/null || true
    wait "$quvera_started_xvfb" 2>/dev/null || true
    rm -f "$XDG_RUNTIME_DIR/quvera-display"
    quvera_started_xvfb=""
  fi
  if [ -n "$quvera_started_pulse" ]; then
    pulseaudio --kill >/dev/null 2>&1 || true
    quvera_started_pulse=""
  fi
}
