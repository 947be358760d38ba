# A private CUPS server for the print tests: its own config, spool, logs and
# unix socket under one folder, with a PostScript printer "ZolvanPDF" (the
# CUPS-PDF driver) that writes every job to one file of that folder.
#
#   cups-env.sh start DIR   starts cupsd, adds the default printer, writes DIR/cupsd.pid
#   cups-env.sh stop DIR    ends that cupsd by its PID
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock; jobs land in DIR/out/job.ps.
set -eu

cups_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

start_cups() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir"/{conf,spool,cache,state,log,out}
  dir=$(cd "$dir" && pwd)
  # The filters run as lp: it must reach the spool and write the output.
  chown lp "$dir"/out "$dir"/spool
  chmod 0755 "$dir"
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
  local i
  for i in $(seq 1 100); do
    [ -S "$dir/cups.sock" ] && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { cat "$dir/log/cupsd.out" >&2; return 1; }
    sleep 0.1
  done
  [ -S "$dir/cups.sock" ] || { echo "cupsd did not open $dir/cups.sock" >&2; return 1; }
  lpadmin -h "$dir/cups.sock" -p ZolvanPDF -E -v "file:$dir/out/job.ps" -P "$cups_ppd"
  lpadmin -h "$dir/cups.sock" -d ZolvanPDF
}

stop_cups() {
  local dir=$1 pid
  [ -f "$dir/cupsd.pid" ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  local i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$dir/cupsd.pid"
}

case "${1:-}" in
  start) start_cups "$2" ;;
  stop) stop_cups "$2" ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
