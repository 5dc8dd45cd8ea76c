#!/bin/sh
# key-rows.sh PROJECT CXX FOLDER: a row of kOperationKeys that the viewer
# could not use, one without its help or with a null operation or help,
# stops the build and says what it lacks; a whole row, with one help or two,
# builds without a warning.
project=${1:?usage: key-rows.sh PROJECT CXX FOLDER} cxx=$2 folder=$3
rm -rf "$folder" && mkdir -p "$folder" || exit 2
failed=0
# row ROW WANT: WANT is "builds", or the words the compiler must quote.
row() {
    printf '#include "ImageOperations.h"\n#include <iterator>\nconst OperationKey kOperationKeys[] = {\n    %s\n};\n%s\n' \
        "$1" 'OperationKeyTable OperationKeys() { return {std::begin(kOperationKeys), std::end(kOperationKeys)}; }' \
        >"$folder/row.cpp"
    out=$("$cxx" -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I"$project/image" -I"$project/image/text" \
        -I"$project/operations" "$folder/row.cpp" 2>&1)
    status=$?
    if [ "$2" = builds ] && [ $status -eq 0 ] && [ -z "$out" ]; then
        echo "$1: builds"
    elif [ "$2" != builds ] && [ $status -ne 0 ] && printf '%s\n' "$out" | grep -q "$2"; then
        echo "$1: refused, \"$2\""
    else
        echo "FAILED: $1 (status $status, wanted \"$2\"):"
        printf '%s\n' "$out" | head -n 20
        failed=1
    fi
}
row "{'3', ConvertToGrayScale, \"grey\"}," builds
row "{'3', ConvertToGrayScale, \"grey\", \"cinza\"}," builds
row "{'3', ConvertToGrayScale}," "a row needs its help"
row "{'3', nullptr, \"grey\"}," "a row needs its operation"
row "{'3', ConvertToGrayScale, nullptr}," "a row needs its help"
rm -rf "$folder"
exit $failed
