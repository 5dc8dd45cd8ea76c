#!/bin/sh
# include-layers.sh PROJECT CXX: the program's files include downwards only,
# by the compiler's own dependency lists (CXX -MM). Each folder is a layer;
# from the top: class/ (the class tool, over the viewer's console),
# viewer/, operations/, image/, and under the picture the
# reader, image/bmp/, and text, image/text/. A file may include what lies in
# its own layer or below. (A library sees no layer above its own on its
# include path, so there the compiler keeps this too.) Within a layer no
# two modules include each other, even through others: the modules (a header
# and its sources, X.h, X.cpp, X_win.cpp) can be put in an order in which
# each includes only those after it.
cd "${1:?usage: include-layers.sh PROJECT CXX}" || exit 2
cxx=${2:?usage: include-layers.sh PROJECT CXX}

layer() {
    case "$1" in
    class/*) echo -1 ;;
    viewer/*) echo 0 ;;
    operations/*) echo 1 ;;
    image/bmp/*) echo 3 ;;
    image/text/*) echo 4 ;;
    image/*) echo 2 ;;
    esac
}
part() {
    stem=${1%.*}
    for system in _posix _win _x11 _glut _freeglut _x86 _neon; do stem=${stem%"$system"}; done
    echo "$stem"
}

# relative FILE: the file's path from the project's folder, ".." resolved
# (the compiler writes "image/bmp/../X.h"), in the shell alone: the BSDs'
# realpath has no --relative-to.
top=$(pwd -P)
relative() {
    folder=$(cd "$(dirname "$1")" && pwd -P) || return 1
    case "$folder" in
    "$top") echo "${1##*/}" ;;
    "$top"/*) echo "${folder#"$top"/}/${1##*/}" ;;
    *) echo "$folder/${1##*/}" ;;
    esac
}

failed=0 checked=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for file in $(find class image operations viewer -name '*.cpp' -o -name '*.h' | sort); do
    # -MG lists a header it cannot find (another system's, one the build
    # makes) as named; those are not the project's files.
    deps=$("$cxx" -std=c++17 -x c++ -MM -MG -Iimage -Iimage/text -Ioperations -Iviewer -Iclass "$file" 2>&1) || {
        echo "$cxx -MM $file failed: $deps"
        failed=1
        continue
    }
    for dep in $(printf '%s\n' "$deps" | sed 's/^[^:]*://; s/\\$//'); do
        [ -f "$dep" ] || continue
        dep=$(relative "$dep") || { echo "$file: no folder for $dep"; failed=1; continue; }
        case "$dep" in class/* | image/* | operations/* | viewer/*) ;; *) continue ;; esac
        [ "$dep" = "$file" ] && continue
        checked=$((checked + 1))
        if [ "$(layer "$dep")" -lt "$(layer "$file")" ]; then
            echo "$file includes $dep, on a layer above its own"
            failed=1
        fi
        [ "$(part "$dep")" != "$(part "$file")" ] && echo "$(part "$file") $(part "$dep")" >>"$edges"
    done
done
if ! order=$(sort -u "$edges" | tsort 2>&1 >/dev/null) || [ -n "$order" ]; then
    echo "parts that include each other, through the files named:"
    printf '%s\n' "$order"
    failed=1
fi
# A file's own headers are always among its dependencies: none found means
# nothing was checked.
if [ $checked -eq 0 ]; then
    echo "no file of image/, operations/ or viewer/ was found to include another: nothing was checked"
    failed=1
fi
echo "$checked includes of the project's own files checked"
exit $failed
