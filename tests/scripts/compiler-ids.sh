#!/bin/sh
# compiler-ids.sh PROJECT: every CMake test of the compiler's id that means
# Clang means Apple's clang too, which names itself AppleClang: a test of
# "Clang" alone is false on a Mac, and what it guards is silently lost there.
cd "${1:?usage: compiler-ids.sh PROJECT}" || exit 2
files=$(find . \( -path ./.git -o -path './build*' \) -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
[ -n "$files" ] || { echo "no CMake files under $(pwd)"; exit 1; }
failed=0 tests=0
for file in $files; do
    # The lines that test the compiler's id and name Clang.
    lines=$(grep -n 'COMPILER_ID' "$file" | grep 'Clang') || continue
    while IFS= read -r line; do
        tests=$((tests + 1)) bad=
        case $line in
        *AppleClang* | *'(Apple)?Clang'*) ;;
        # A pattern that finds Clang anywhere in the name finds AppleClang.
        *MATCHES*) case $line in *'^Clang'* | *'"Clang$"'*) bad=1 ;; esac ;;
        *) bad=1 ;;
        esac
        if [ -n "$bad" ]; then
            echo "${file#./}:$line tests Clang but not AppleClang"
            failed=1
        fi
    done <<LINES
$lines
LINES
done
echo "$tests tests of Clang's id, in $(printf '%s\n' "$files" | wc -l | tr -d ' ') CMake files"
exit $failed
