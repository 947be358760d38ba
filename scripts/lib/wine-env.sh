# Sourced by scripts/test: Wine environments that belong to this run alone,
# each with its own HOME, prefix, X display and wineserver.
#
# A lane is one such environment, made once up front. The Windows tests run
# in lanes side by side: ctest hands each test one lane (the resource "wine"
# of RUN_DIR/lanes.json) and scripts/lib/wine-run starts the test's program
# in it, so two tests never share a window list, a registry, a named object
# or a folder of the prefix.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# wine_env_init RUN_DIR
wine_env_init() {
  local run_dir=$1
  mkdir -p "$run_dir"
  export HOME="$run_dir/home"
  export WINEPREFIX="$run_dir/wineprefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No installer dialogs of Wine's own; and no desktop integration, whose
  # helper reads each new shortcut's target in the background, so that a
  # test deleting that file can meet it open.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=ru_RU.UTF-8
  mkdir -p "$HOME"
}

# Starts Xvfb on a display number it picks itself (so two runs starting at
# once never take the same one); sets DISPLAY and XVFB_PID once it takes
# connections.
start_xvfb() {
  local number_file="$HOME/xvfb.display" number deadline=$((SECONDS + 30))
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$number_file" >"$HOME/xvfb.log" 2>&1 &
  XVFB_PID=$!
  # Xvfb writes the number, with its newline, when it is ready.
  until read -r number 2>/dev/null <"$number_file" && [ -n "$number" ]; do
    if ! still_running "$XVFB_PID" || [ "$SECONDS" -ge "$deadline" ]; then
      echo "could not start Xvfb:" >&2
      cat "$HOME/xvfb.log" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$number"
}

# A fresh prefix, made once up front.
make_wine_prefix() {
  rm -rf "$WINEPREFIX"
  wineboot --init >"$HOME/wineboot.log" 2>&1
  wineserver --wait
}

# Ends only what this environment started: its wineserver and its Xvfb.
stop_wine_env() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver --kill >/dev/null 2>&1 || true
  fi
  # Only while that PID is still the Xvfb started with this HOME: a PID
  # from an earlier run may belong to another program by now.
  if [ -n "${XVFB_PID:-}" ] &&
    { tr '\0' '\n' <"/proc/$XVFB_PID/environ"; } 2>/dev/null | grep -qxF "HOME=$HOME"; then
    end_process "$XVFB_PID" Xvfb
  fi
  XVFB_PID=
}

# Two drives that the system reports as removable (R:) and as a network
# drive (N:), each a folder of this environment's, and links to them on C:
# ("C:\zolvan-linked-drives\removable" and "...\network"): the tests of a
# program folder that a link leads to another drive. Wine reads the kinds of
# its drives only when it starts, so they are set before the wineserver that
# stays up.
add_linked_drives() {
  local drive name letter kind
  mkdir -p "$WINEPREFIX/drive_c/zolvan-linked-drives"
  for drive in removable:r:floppy network:n:network; do
    IFS=: read -r name letter kind <<<"$drive"
    mkdir -p "$HOME/drives/$name"
    ln -sfn "$HOME/drives/$name" "$WINEPREFIX/dosdevices/$letter:"
    ln -sfn "$HOME/drives/$name" "$WINEPREFIX/drive_c/zolvan-linked-drives/$name"
    wine reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$kind" /f \
      >>"$HOME/wineboot.log" 2>&1
  done
  wineserver --wait
}

# Makes lane DIR: environment, display, prefix and a wineserver that stays
# up between the tests, so that each test program starts in a fraction of a
# second instead of seconds. DIR/env is written as soon as there is
# something to stop.
start_wine_lane() {
  local dir=$1
  wine_env_init "$dir"
  start_xvfb
  write_lane_env "$dir"
  make_wine_prefix
  add_linked_drives
  wineserver --persistent
}

write_lane_env() {
  local name
  for name in HOME WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES LC_ALL DISPLAY; do
    printf 'export %s=%q\n' "$name" "${!name}"
  done >"$1/env"
  printf 'XVFB_PID=%q\n' "$XVFB_PID" >>"$1/env"
}

# start_wine_lanes RUN_DIR COUNT: COUNT lanes, made at the same time; writes
# RUN_DIR/lanes.json for ctest's --resource-spec-file.
start_wine_lanes() {
  local run_dir=$1 count=$2 k pids=() failed=0 ids=()
  # What an interrupted run left would otherwise go on in deleted prefixes.
  stop_wine_lanes "$run_dir"
  rm -rf "$run_dir"
  mkdir -p "$run_dir"
  for k in $(seq 1 "$count"); do
    mkdir -p "$run_dir/lane$k"
    (set -e; start_wine_lane "$run_dir/lane$k") >"$run_dir/lane$k/start.log" 2>&1 &
    pids+=($!)
    ids+=("{\"id\": \"$k\", \"slots\": 1}")
  done
  for k in "${!pids[@]}"; do
    if ! wait "${pids[$k]}"; then
      echo "Wine lane $((k + 1)) did not start:" >&2
      cat "$run_dir/lane$((k + 1))/start.log" >&2
      failed=1
    fi
  done
  local IFS=,
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": [%s]}]}\n' "${ids[*]}" \
    >"$run_dir/lanes.json"
  return "$failed"
}

# stop_wine_lanes RUN_DIR: ends each lane's wineserver and Xvfb.
stop_wine_lanes() {
  local env
  for env in "$1"/lane*/env; do
    [ -f "$env" ] || continue
    (source "$env"; stop_wine_env)
  done
}
