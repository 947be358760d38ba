#!/bin/sh
# run_with_screenshots.sh SCREENSHOT_DIR STDERR_LOG WINE PROGRAM [ARGS...]
# Runs a Windows test program through WINE, then converts the .bmp screenshots
# it left in SCREENSHOT_DIR into .png for people to look at. The standard
# error, where Wine also traces the programs the test starts, goes to
# STDERR_LOG while the test runs, for the test to read, and is shown when it
# ends. The program's status is kept.
shots=$1
errors=$2
shift 2
mkdir -p "$shots"
"$@" 2>"$errors"
status=$?
cat "$errors" >&2
for bmp in "$shots"/*.bmp; do
  [ -e "$bmp" ] || continue
  if convert "$bmp" "${bmp%.bmp}.png"; then
    rm -f "$bmp"
  else
    echo "could not convert $bmp to PNG; the .bmp stays" >&2
  fi
done
exit $status
