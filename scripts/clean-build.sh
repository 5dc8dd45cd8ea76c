#!/bin/sh
# clean-build.sh FOLDER: removes FOLDER where it is a build folder that CMake
# made for this project (its CMakeCache.txt names the project as its source)
# and does not hold the project; else says so and leaves it. BUILD=... may
# name any folder: "..", "/", a folder of the user's own.
folder=${1:?usage: clean-build.sh FOLDER}
[ -e "$folder" ] || [ -L "$folder" ] || exit 0
project=$(pwd -P)
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$folder/CMakeCache.txt" 2>/dev/null)
if [ -n "$source" ] && [ "$(cd "$source" 2>/dev/null && pwd -P)" = "$project" ]; then
    real=$(cd "$folder" && pwd -P)
    case "$project/" in
    "${real%/}/"*) ;;
    *) exec rm -rf "$folder" ;;
    esac
fi
"$(dirname "$0")/say.sh" kCleanLeavesFolder "$folder" >&2
exit 1
