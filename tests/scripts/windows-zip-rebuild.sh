#!/bin/sh
# windows-zip-rebuild.sh ZIP FREEGLUT FOLDER: the zip a teacher hands out
# holds what it takes to make it again. Its source/, unpacked in FOLDER
# without git, makes a zip of the same files with make windows (against the
# freeglut already built in FREEGLUT, copied beside it, so that its sources
# are not fetched again).
zip=$(cd "$(dirname "${1:?usage: windows-zip-rebuild.sh ZIP FREEGLUT FOLDER}")" && pwd)/$(basename "$1")
freeglut=${2:?} folder=${3:?}
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder" || exit 1
cmake -E tar xf "$zip" || { echo "cannot unpack $zip"; exit 1; }
source=$folder/quorvel/source
mkdir -p "$source/build-windows"
cp -r "$freeglut" "$source/build-windows/freeglut"
if ! (cd "$source" && env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS QUORVEL_SKIP_DEPS=1 make windows) >"$folder/log" 2>&1; then
    tail -n 30 "$folder/log"
    echo "make windows in the zip's source/ failed"
    exit 1
fi
remade=$source/build-windows/$(basename "$zip")
[ -f "$remade" ] || { echo "make windows in the zip's source/ made no $(basename "$zip")"; exit 1; }
cmake -E tar tf "$zip" | sort >"$folder/first"
cmake -E tar tf "$remade" | sort >"$folder/again"
if ! diff "$folder/first" "$folder/again"; then
    echo "the zip made from the zip's own sources holds other files (< the first, > the one made again)"
    WINEPREFIX=$source/build-windows/wine wineserver -k 2>/dev/null
    exit 1
fi
echo "the zip made again from its own source/ holds the same $(wc -l <"$folder/first") files"
# The Wine server of the copy's own Wine folder outlives the build a while.
WINEPREFIX=$source/build-windows/wine wineserver -k 2>/dev/null
cd / && rm -rf "$folder"
exit 0
