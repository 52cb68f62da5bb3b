#!/bin/sh
# Writes the Block Builder snapshots into a directory (default: the current one).
#   snapshots.sh PINTALO [OUTDIR] [WxH]
set -eu
pintalo=$1
out=${2:-.}
size=${3:-1080x1920}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-blocks-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"
cd "$out"
"$pintalo" --headless --size "$size" --seed 4 --storage "$work/storage" --script "$here/snapshots.script" >/dev/null
