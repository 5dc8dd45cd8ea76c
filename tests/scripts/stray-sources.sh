#!/usr/bin/env bash
# stray-sources.sh PROJECT FOLDER: a .cpp file of operations left where no
# target builds it (the project's top folder, viewer/, and the operations'
# folders before they moved: viewer/operations/, their tests'
# tests/viewer/) stops the configure, naming the file and where it goes, on
# a copy of the project in FOLDER.
set -u
project=$(cd "$1" && pwd) folder=$2
rm -rf "$folder"
mkdir -p "$folder"
copy=$folder/copy
(cd "$project" && scripts/copy-project.sh "$copy")
failed=0
# Each stray in English, the first in Portuguese too, and an old tree's files.
for case in "Darken.cpp|C.UTF-8|Darken.cpp, in the project's top folder, is built into nothing: a file of operations goes in operations/" \
    "viewer/Darken.cpp|C.UTF-8|viewer/Darken.cpp is built into nothing: a file of operations goes in operations/" \
    "Darken.cpp|pt_BR.UTF-8|Darken.cpp, na pasta principal do projeto, não entra em nenhuma compilação: um arquivo de operações fica em operations/" \
    "viewer/operations/ImageOperations.cpp|C.UTF-8|viewer/operations/ImageOperations.cpp is where the operations' files were before they moved to operations/: move it there" \
    "tests/viewer/ImageOperationsTest.cpp|pt_BR.UTF-8|tests/viewer/ImageOperationsTest.cpp está onde ficavam os arquivos das operações antes de irem para tests/operations/: mova-o para lá"; do
    IFS='|' read -r stray locale expected <<<"$case"
    mkdir -p "$(dirname "$copy/$stray")"
    printf 'void Darken() {}\n' >"$copy/$stray"
    rm -rf "$copy/build"
    if out=$(env -u LC_MESSAGES -u LANG LC_ALL="$locale" cmake -S "$copy" -B "$copy/build" -DBUILD_TESTING=OFF 2>&1); then
        echo "FAILED: with $stray the configure went on"
        failed=1
    elif printf '%s\n' "$out" | tr -s ' \n' '  ' | grep -qF "$expected"; then
        echo "$stray, $locale: the configure stops, naming it and where it goes"
    else
        printf '%s\n' "$out" | tail -n 20
        echo "FAILED: with $stray under $locale the configure stopped without saying: $expected"
        failed=1
    fi
    rm "$copy/$stray"
done
[ $failed -eq 0 ] && rm -rf "$folder"
exit $failed
