#!/bin/sh
# with_small_drives.sh DIR WINE_RUN PROGRAM [ARGS...]
# Runs the Windows test PROGRAM through WINE_RUN with two small RAM drives in
# its Wine prefix: T: of 400 KB, room for the calculator but not for every
# file of an installation, and U: of 3 MB, whose free space the installer
# shows. Each is a tmpfs mounted below DIR for the run and unmounted after
# it; the test finds their letters in ZOLVAN_E2E_TINY_DRIVE and
# ZOLVAN_E2E_OTHER_DRIVE. Where they cannot be mounted (mounting needs root)
# the program runs without them, and its tests that need them skip.
dir=$1
wine_run=$2
shift 2
mounted=
map() { # map LETTER FOLDER: the prefix's drive LETTER is FOLDER ("" unmaps it)
  "$wine_run" --unix sh -c 'rm -f "$WINEPREFIX/dosdevices/$1"; [ -z "$2" ] || ln -s "$2" "$WINEPREFIX/dosdevices/$1"' \
    map "$1" "$2"
}
cleanup() {
  for drive in $mounted; do
    map "$drive:" ""
    umount "$dir/$drive" || echo "with_small_drives.sh: could not unmount $dir/$drive" >&2
  done
  mounted=
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
for spec in t:400k u:3m; do
  drive=${spec%%:*}
  mkdir -p "$dir/$drive"
  # A run that was killed may have left it mounted.
  if mountpoint -q "$dir/$drive"; then
    umount "$dir/$drive"
  fi
  if mount -t tmpfs -o "size=${spec#*:},mode=0755" zolvan-e2e "$dir/$drive" 2>"$dir/mount.log"; then
    mounted="$mounted $drive"
    map "$drive:" "$dir/$drive"
  else
    echo "with_small_drives.sh: no drive $drive: (mount -t tmpfs: $(cat "$dir/mount.log"))" >&2
  fi
done
case $mounted in *t*) export ZOLVAN_E2E_TINY_DRIVE=T: ;; esac
case $mounted in *u*) export ZOLVAN_E2E_OTHER_DRIVE=U: ;; esac
"$wine_run" "$@"
status=$?
cleanup
exit $status
