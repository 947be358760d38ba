#!/bin/sh
# run_with_screenshots.sh SCREENSHOT_DIR WINE PROGRAM [ARGS...]
# Runs a Windows test program through WINE, then converts the .bmp
# screenshots it left in its own SCREENSHOT_DIR into .png for people to look
# at. The program's status is kept.
shots=$1
shift
mkdir -p "$shots"
"$@"
status=$?
for bmp in "$shots"/*.bmp; do
  [ -e "$bmp" ] || continue
  if convert "$bmp" "${bmp%.bmp}.png"; then
    rm -f "$bmp"
  else
    echo "could not convert $bmp to PNG; the .bmp stays" >&2
  fi
done
exit $status
