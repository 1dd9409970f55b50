#!/usr/bin/env bash
# Starts what the tests need and nothing else: a virtual X display with Mesa
# (so effects render) and a sound server with a null sink. Source it. Every
# source gets a folder, display and sound server of its own, so runs of other
# clones (or of the same one) never share or stop each other's;
# quvera_test_env_stop stops this run's and removes its folder.
quvera_env_dir="$(mktemp -d "${TMPDIR:-/tmp}/quvera-env.XXXXXX")"
chmod 700 "$quvera_env_dir"
export XDG_RUNTIME_DIR="$quvera_env_dir/runtime"
# Qt's and the sound server's caches and settings stay inside the run's folder.
export XDG_CACHE_HOME="$quvera_env_dir/cache"
export XDG_CONFIG_HOME="$quvera_env_dir/config"
export XDG_DATA_HOME="$quvera_env_dir/data"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PULSE_RUNTIME_PATH

quvera_started_pulse=""
quvera_started_xvfb=""
pulseaudio --daemonize=yes --exit-idle-time=-1 -n --system=false \
  --load="module-null-sink sink_name=null" --load=module-native-protocol-unix >/dev/null 2>&1 || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
if pactl info >/dev/null 2>&1; then
  quvera_started_pulse=1
  pactl set-default-sink null >/dev/null 2>&1 || true
else
  echo "test-env: the sound server did not start; sound tests will fail" >&2
fi

# Xvfb picks a free display number itself and writes it to the file.
: > "$quvera_env_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$quvera_env_dir/display" >/dev/null 2>&1 &
quvera_started_xvfb=$!
for _ in $(seq 100); do [ -s "$quvera_env_dir/display" ] && break; sleep 0.1; done
if [ ! -s "$quvera_env_dir/display" ]; then
  echo "test-env: Xvfb did not start" >&2
  return 1 2>/dev/null || exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' < "$quvera_env_dir/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

quvera_test_env_stop() {
  if [ -n "$quvera_started_xvfb" ]; then
    kill "$quvera_started_xvfb" 2>/dev/null || true
    wait "$quvera_started_xvfb" 2>/dev/null || true
    quvera_started_xvfb=""
  fi
  if [ -n "$quvera_started_pulse" ]; then
    pulseaudio --kill >/dev/null 2>&1 || true
    # The server leaves in its own time, writing into its folder as it goes.
    for _ in $(seq 50); do pulseaudio --check >/dev/null 2>&1 || break; sleep 0.1; done
    quvera_started_pulse=""
  fi
  [ -n "${quvera_env_dir:-}" ] && rm -rf "$quvera_env_dir"
  quvera_env_dir=""
}
