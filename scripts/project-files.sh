#!/usr/bin/env bash
# Prints the project's own files, each ended by a NUL, relative to its
# folder: what git tracks, where the folder is a git work tree's top; else
# the tree but for git's own folder and the build folders at its top
# (build, build-asan, ...), as in a copy unpacked from the Windows zip, even
# one unpacked inside another work tree. Run from the project's folder.
set -euo pipefail
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    git ls-files -z | while IFS= read -r -d '' file; do
        [ -f "$file" ] && printf '%s\0' "$file"
    done
else
    find . \( -path ./.git -o -path './build*' \) -prune -o -type f -print0
fi
