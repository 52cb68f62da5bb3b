#!/bin/sh
# Writes the Copy the Mosaic snapshots into a directory (default: the current one).
#   snapshots.sh PINTALO [OUTDIR]
set -eu
pintalo=$1
out=${2:-.}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-mosaic-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"
cd "$out"
"$pintalo" --headless --size 1080x1920 --seed 2 --storage "$work/storage" --script "$here/snapshots.script" >/dev/null
