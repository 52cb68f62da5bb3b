#!/bin/sh
# Runs the reader fuzz targets side by side, each seeded with the files it reads in real use:
#   tests/fuzz/run_readers.sh <build dir> [seconds per target, default 300] [targets...]
# Each target keeps what it found in <build dir>/fuzz/<target>/corpus; a crash is saved there
# too, and the log is <build dir>/fuzz/<target>/log. Inputs may reach 2 MiB: the shipped
# packages are near 200 KB, and a package that nests deeply is larger still.
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
targets=${*:-progress_file_fuzz figure_file_fuzz store_database_fuzz mp3_duration_fuzz manifest_fuzz package_fuzz xml_fuzz copy_the_mosaic_fuzz dots_art_fuzz kolam_art_fuzz polygon_art_fuzz connect_the_dots_model_fuzz connect_the_dots_save_fuzz placement3d_fuzz pin_model_fuzz}
src=$(cd "$(dirname "$0")/../.." && pwd)
# The stores and progress files are written and synced on every input: keep them in memory.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

seed() {  # <target> <files...>
    target=$1; shift
    mkdir -p "$build/fuzz/$target/corpus" "$build/fuzz/$target/seeds"
    cp "$@" "$build/fuzz/$target/seeds/"
}
seed progress_file_fuzz "$src"/tests/fuzz/seeds/progress_file/*
seed figure_file_fuzz "$src"/assets/*.xml
seed store_database_fuzz "$src"/tests/fuzz/seeds/store_database/*
seed mp3_duration_fuzz "$src"/tests/data/*.mp3 "$src"/assets/Sounds/*.mp3
seed manifest_fuzz "$src"/assets/manifest.xml
seed package_fuzz "$src"/assets/*.svg "$src"/tests/fuzz/seeds/package/*
seed xml_fuzz "$src"/assets/*.xml "$src"/tests/fuzz/seeds/progress_file/*
seed copy_the_mosaic_fuzz "$src"/assets/CopyTheMosaic.xml
seed dots_art_fuzz "$src"/assets/DotsArt.xml
seed kolam_art_fuzz "$src"/assets/KolamArt.xml
seed polygon_art_fuzz "$src"/assets/PolygonArt.xml
seed connect_the_dots_model_fuzz "$src"/assets/ConnectTheDots.xml
seed connect_the_dots_save_fuzz "$src"/tests/fuzz/seeds/connect_the_dots_save/*
seed placement3d_fuzz "$src"/assets/placement.xml
# The first byte picks the model; the shipped files follow it.
for file in StickArt StringArt; do
    mkdir -p "$build/fuzz/pin_model_fuzz/corpus" "$build/fuzz/pin_model_fuzz/seeds"
    { printf '\000'; cat "$src/assets/$file.xml"; } >"$build/fuzz/pin_model_fuzz/seeds/$file.xml"
done

for target in $targets; do
    dir=$build/fuzz/$target
    dict=
    case $target in progress_file_fuzz|figure_file_fuzz|manifest_fuzz|dots_art_fuzz|kolam_art_fuzz|polygon_art_fuzz|connect_the_dots_model_fuzz|connect_the_dots_save_fuzz|placement3d_fuzz|pin_model_fuzz) dict=-dict=$src/tests/fuzz/xml.dict ;; esac
    (cd "$dir" && "$build/$target" $dict -max_total_time="$seconds" -max_len=2097152 -timeout=10 \
        -print_final_stats=1 corpus seeds >log 2>&1; echo "exit $?" >>log) &
done
wait
for target in $targets; do
    echo "== $target"
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|exit )|ERROR|==ERROR" "$build/fuzz/$target/log" | tail -n 4
done
