# A private CUPS server for the print tests: its own config, spool, logs and
# unix socket under one folder, with a PostScript printer "ZolvanPDF" (the
# CUPS-PDF driver) that writes every job to one file of that folder.
#
#   cups-env.sh start DIR   starts cupsd, adds the default printer, writes DIR/cupsd.pid
#   cups-env.sh stop DIR    ends that cupsd by its PID and removes its folder
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock; jobs land in DIR/out/job.ps.
# DIR is a link to a fresh folder in /tmp: the filters run as lp, which may not
# enter the folders above DIR (a checkout under /root, say).
set -eu
source "$(dirname "$0")/processes.sh"

cups_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

start_cups() {
  local dir=$1
  # A server left over from an interrupted run would hold the socket.
  stop_cups "$dir"
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  # Not $TMPDIR: that may be a folder of the user's own that lp cannot enter.
  local server
  server=$(mktemp -d /tmp/zolvan-cups.XXXXXX)
  chmod 0755 "$server"
  ln -s "$server" "$dir"
  dir=$server
  mkdir -p "$dir"/{conf,spool,cache,state,log,out}
  # The filters run as lp: it must reach the spool and write the output.
  chown lp "$dir"/out "$dir"/spool
  if ! runuser -u lp -- test -w "$dir/out" -a -x "$dir/spool"; then
    echo "the print filters' user lp cannot reach $dir" >&2
    return 1
  fi
  cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
User lp
Group lp
SystemGroup root
CONF
  cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  # Ready once the scheduler answers on its socket, not when the socket appears.
  local deadline=$((SECONDS + 60))
  until LC_ALL=C lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -qx 'scheduler is running'; do
    still_running "$(cat "$dir/cupsd.pid")" || { cat "$dir/log/cupsd.out" >&2; return 1; }
    [ "$SECONDS" -lt "$deadline" ] || { echo "cupsd did not answer on $dir/cups.sock" >&2; return 1; }
    sleep 0.1
  done
  lpadmin -h "$dir/cups.sock" -p ZolvanPDF -E -v "file:$dir/out/job.ps" -P "$cups_ppd"
  lpadmin -h "$dir/cups.sock" -d ZolvanPDF
}

# Ends that cupsd, waits for its end (the next start uses the same socket) and
# removes its folder and the link to it.
stop_cups() {
  local dir=$1
  if [ -f "$dir/cupsd.pid" ]; then
    end_process "$(cat "$dir/cupsd.pid")" cupsd
    rm -f "$dir/cupsd.pid"
  fi
  if [ -L "$dir" ]; then
    local server
    server=$(readlink "$dir")
    case "$server" in /tmp/zolvan-cups.*) rm -rf "$server" ;; esac
    rm -f "$dir"
  fi
}

case "${1:-}" in
  start) start_cups "$2" ;;
  stop) stop_cups "$2" ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
