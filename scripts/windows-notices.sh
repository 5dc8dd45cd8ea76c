#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt for quorvel.exe: a short list of what is
# linked in and under which licence, then freeglut's licence from its own
# source tree and, for every library of the MinGW-w64 toolchain that the
# linker took code from (its link map tells), the copyright file of the
# Debian package that library came from. freeglut is known by the archive
# the build links, wherever it lies. A library that no package owns and that
# is neither freeglut nor the project's own is an error: its notice would be
# missing.
# Usage: windows-notices.sh LINK_MAP FREEGLUT_ARCHIVE FREEGLUT_COPYING FREEGLUT_VERSION BUILD_FOLDER OUTPUT
set -euo pipefail
map=$1 freeglut_archive=$(realpath "$2") freeglut=$3 freeglut_version=$4 build=$(cd "$5" && pwd) out=$6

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
    [ "$(realpath "$archive")" = "$freeglut_archive" ] && continue
    case "$normal" in "$build"/*) continue ;; esac # the project's own libraries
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

# The licence of each toolchain package, as its copyright file gives it, in
# a few words for the list at the top.
licence_of() {
    case "$1" in
    mingw-w64-*) echo "the MinGW-w64 runtime: ZPL 2.1, MIT-style and public-domain parts" ;;
    gcc-mingw-w64-* | g++-mingw-w64-*) echo "GCC's runtime libraries: GPL 3 with the GCC Runtime Library Exception" ;;
    *) echo "see its notice below" ;;
    esac
}

{
    echo "Third-party notices for quorvel.exe"
    echo "==================================="
    echo
    echo "quorvel.exe contains code of the libraries below, linked in when it was"
    echo "built:"
    echo
    echo "- freeglut $freeglut_version: the MIT/X licence"
    for notice in "${notices[@]}"; do
        echo "- ${names_of[$notice]}: $(licence_of "${names_of[$notice]%% *}")"
    done
    echo
    echo "Each one's copyright and licence notice follows, as it asks."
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
