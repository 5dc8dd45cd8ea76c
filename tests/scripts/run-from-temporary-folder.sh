#!/bin/sh
# run-from-temporary-folder.sh FOLDER ZIP PROGRAM WINE_RUN HOW: copies the
# Windows PROGRAM alone into FOLDER, or (FOLDER empty) into
# ZIP/quorvel inside Wine's temporary folder, as Explorer does when it runs
# a program inside a zip, and runs it there under Wine (WINE_RUN). HOW
# changes the place as other programs or systems make it:
#   short    the temporary folder has a long name, and TEMP and TMP name it
#            in its 8.3 form, as Windows does for a long or spaced user name
#   zip-old  the folder is notes.zip-old, a name that only holds ".zip"
#   7-zip    the folder is 7-Zip's (7zO and a number)
#   winrar   the folder is WinRAR's (Rar$EX and a number)
# The copy is removed, and TEMP and TMP restored, as it ends.
set -e
folder=$1 zip=$2 program=$3 wine_run=$4 how=$5
for temp in "$WINEPREFIX"/drive_c/users/*/Temp; do :; done
restore=
if [ "$how" = short ]; then
    temp="$temp/Long Temporary Folder"
    mkdir -p "$temp"
    short=$(winepath -s "$(winepath -w "$temp")" | tr -d '\r')
    restore=$(winepath -w "${temp%/*}" | tr -d '\r')
    for name in TEMP TMP; do wine reg add 'HKCU\Environment' /v $name /d "$short" /f >/dev/null; done
fi
case $how in
zip-old) zip=notes.zip-old ;;
7-zip) zip=7zO8A3C1D2E ;;
winrar) zip='Rar$EXa4128.17402' ;;
esac
folder=${folder:-$temp/$zip/quorvel}
mkdir -p "$folder"
cp "$program" "$folder/"
cd "$folder"
trap 'rm -rf "$temp/$zip"; [ -z "$restore" ] || for name in TEMP TMP; do
    wine reg add "HKCU\\Environment" /v $name /d "$restore" /f >/dev/null; done' EXIT
"$wine_run" quorvel.exe
