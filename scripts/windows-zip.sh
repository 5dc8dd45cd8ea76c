#!/usr/bin/env bash
# Makes the zip a teacher hands out: one folder, quorvel/, with the program
# (stripped of its debugging sections), its picture, a README.txt for
# students, the licences, and the project's own sources for building
# operations of one's own.
# Usage: windows-zip.sh PROGRAM STRIP FREEGLUT_ARCHIVE FREEGLUT_COPYING FREEGLUT_VERSION README LEIA_ME ZIP
# Beside PROGRAM, quorvel.exe, lies its link map, quorvel.map; the zip is
# made in the build folder ZIP lies in.
set -euo pipefail
program=$1 strip=$2 freeglut_archive=$3 freeglut=$4 freeglut_version=$5 readme=$6 leia_me=$7 zip=$8
build=$(cd "$(dirname "$zip")" && pwd)
zip=$build/$(basename "$zip")
project=$(cd "$(dirname "$0")/.." && pwd)
stage=$build/zip
folder=$stage/quorvel
rm -rf "$stage"
mkdir -p "$folder/source"

"$strip" --strip-all -o "$folder/quorvel.exe" "$program"
cp "$project/data/EAGLE.BMP" "$readme" "$leia_me" "$folder/"
sed 's/$/\r/' "$project/LICENSE" >"$folder/LICENSE.txt" # for Notepad
"$project/scripts/windows-notices.sh" "$(dirname "$program")/quorvel.map" "$freeglut_archive" "$freeglut" \
    "$freeglut_version" "$build" \
    "$folder/THIRD-PARTY-NOTICES.txt"

cd "$project"
scripts/copy-project.sh "$folder/source"

rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip.part" --format=zip quorvel)
mv "$zip.part" "$zip"
