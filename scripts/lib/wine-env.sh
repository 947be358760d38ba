# Sourced by scripts/test and scripts/run: a Wine environment that belongs to
# this run alone (its own HOME, prefix, X display and wineserver).

# wine_env_init RUN_DIR
wine_env_init() {
  local run_dir=$1
  mkdir -p "$run_dir"
  export HOME="$run_dir/home"
  export WINEPREFIX="$run_dir/wineprefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=ru_RU.UTF-8
  mkdir -p "$HOME"
}

# Starts Xvfb on the first free display number; sets DISPLAY and XVFB_PID.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$HOME/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

# A fresh prefix, made once up front.
make_wine_prefix() {
  rm -rf "$WINEPREFIX"
  wineboot --init >"$HOME/wineboot.log" 2>&1
  wineserver --wait
}

# Ends only what this run started: its wineserver and its Xvfb.
stop_wine_env() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver --kill >/dev/null 2>&1 || true
  fi
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
