#!/bin/sh
# Writes the Connect the Dots snapshots into a directory (default: the current one).
#   snapshots.sh PINTALO [OUTDIR] [WxH]
set -eu
pintalo=$1
out=${2:-.}
size=${3:-1080x1920}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-dots-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out" "$work/storage/SavedData"
cat >"$work/storage/SavedData/ConnectTheDotsSaveState.xml" <<'XML'
<dots>
  <levels>
    <level2>
      <part1>10</part1>
      <part2>27</part2>
      <part3>12</part3>
      <part4>30</part4>
      <part6>6</part6>
      <part8>10</part8>
    </level2>
  </levels>
</dots>
XML
cd "$out"
"$pintalo" --headless --size "$size" --seed 2 --storage "$work/storage" --script "$here/snapshots.script" >/dev/null
