#!/usr/bin/env bash
# Starts what the tests need and nothing else: a virtual X display with Mesa
# (so effects render) and a sound server with a null sink. Source it.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/quvera-xdg.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
if ! pactl info >/dev/null 2>&1; then
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n --system=false \
    --load="module-null-sink sink_name=null" --load=module-native-protocol-unix >/dev/null 2>&1 || true
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink null >/dev/null 2>&1 || true
fi
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { QUVERA_XVFB_DISPLAY=":$n"; break; }
  done
  Xvfb "$QUVERA_XVFB_DISPLAY" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  export QUVERA_XVFB_PID=$!
  export DISPLAY="$QUVERA_XVFB_DISPLAY"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
