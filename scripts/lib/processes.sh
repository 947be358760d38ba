# Sourced by the scripts that start servers for the tests and end them by
# PID again.

# Whether process PID runs. An ended one that nobody has reaped yet counts as
# ended: a server started by an earlier script is nobody's child here.
still_running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# end_process PID NAME: asks PID to end and waits for it; a process that
# ignores that for 30 seconds is killed.
end_process() {
  local pid=$1 name=$2 deadline=$((SECONDS + 30))
  kill "$pid" 2>/dev/null || return 0
  while still_running "$pid"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$name ($pid) did not end when asked; killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      deadline=$((SECONDS + 30))
    fi
    sleep 0.1
  done
}
