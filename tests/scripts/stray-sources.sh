#!/usr/bin/env bash
# stray-sources.sh PROJECT FOLDER: a .cpp file of operations left where no
# target builds it (the project's top folder, viewer/) stops the configure,
# naming the file and where it goes, on a copy of the project in FOLDER.
set -u
project=$(cd "$1" && pwd) folder=$2
rm -rf "$folder"
mkdir -p "$folder"
copy=$folder/copy
(cd "$project" && scripts/copy-project.sh "$copy")
failed=0
for stray in Darken.cpp viewer/Darken.cpp; do
    printf 'void Darken() {}\n' >"$copy/$stray"
    rm -rf "$copy/build"
    if out=$(cmake -S "$copy" -B "$copy/build" -DBUILD_TESTING=OFF 2>&1); then
        echo "FAILED: with $stray the configure went on"
        failed=1
    elif printf '%s\n' "$out" | tr -s ' \n' '  ' | grep -q "$stray.* is built into nothing: a file of operations goes in viewer/operations/"; then
        echo "$stray: the configure stops, naming it and where it goes"
    else
        printf '%s\n' "$out" | tail -n 20
        echo "FAILED: with $stray the configure stopped without naming it and where it goes"
        failed=1
    fi
    rm "$copy/$stray"
done
[ $failed -eq 0 ] && rm -rf "$folder"
exit $failed
