#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt for quorvel.exe: freeglut's licence from its
# own source tree, then, for every library of the MinGW-w64 toolchain that
# the linker took code from (its link map tells), the copyright file of the
# Debian package that library came from. A library that no package owns and
# that is neither freeglut nor the project's own is an error: its notice
# would be missing.
# Usage: windows-notices.sh LINK_MAP FREEGLUT_COPYING FREEGLUT_VERSION BUILD_FOLDER OUTPUT
set -euo pipefail
map=$1 freeglut=$2 freeglut_version=$3 build=$(cd "$4" && pwd) out=$5

# "archive(member)" lines of the map's first part, "Archive member included
# to satisfy reference by file", name what was linked in. The linker names
# the build's own archives (the project's libraries, freeglut's) by relative
# paths, the system's by absolute ones.
archives=$(sed -n 's/^\(\/[^(]*\.a\)(.*/\1/p' "$map" | sort -u)

# Packages built from one source share one copyright file: it is shown
# once, under all their names.
declare -A names_of
notices=()
for archive in $archives; do
    normal=$(realpath -s "$archive")
    case "$normal" in "$build"/*) continue ;; esac # the project's own and freeglut
    owner=$(dpkg -S "$normal" 2>/dev/null || dpkg -S "$(realpath "$archive")" 2>/dev/null) ||
        { echo "windows-notices.sh: no Debian package owns $normal, so its notice is unknown" >&2; exit 1; }
    package=${owner%%:*}
    notice=$(realpath "/usr/share/doc/$package/copyright")
    named="$package $(dpkg-query -W -f='${Version}' "$package")"
    if [ -z "${names_of[$notice]:-}" ]; then
        notices+=("$notice")
        names_of[$notice]=$named
    else
        case "${names_of[$notice]}" in *"$named"*) ;; *) names_of[$notice]+=", $named" ;; esac
    fi
done

{
    echo "Third-party notices for quorvel.exe"
    echo "==================================="
    echo
    echo "quorvel.exe contains code of the libraries below, linked in when it was"
    echo "built. Each one's copyright and licence notice follows, as it asks."
    echo
    echo
    echo "freeglut $freeglut_version"
    echo "------------------------------------------------------------------------"
    echo
    cat "$freeglut"
    for notice in "${notices[@]}"; do
        echo
        echo
        echo "${names_of[$notice]} (Debian's packages of the MinGW-w64 toolchain)"
        echo "------------------------------------------------------------------------"
        echo
        cat "$notice"
    done
} | sed 's/$/\r/' >"$out"
