#!/usr/bin/env bash
# Builds freeglut for 64-bit Windows, as a static library (or, with
# "shared", as a DLL), from Debian's own source package, and installs it into
# FOLDER. The sources come through
# apt's source download, which checks them against the signed archive; apt
# is given a configuration of its own under FOLDER, made from the machine's
# package sources, so that the machine's apt configuration stays as it is.
# Usage: build-freeglut-windows.sh FOLDER [shared]
set -euo pipefail
folder=${1:?usage: build-freeglut-windows.sh FOLDER [shared]}
if [ "${2:-}" = shared ]; then
    # A DLL that needs no MinGW runtime DLL beside it: the GCC runtime
    # linked in, as $<TARGET_RUNTIME_DLLS> copies only freeglut.dll itself.
    kind=(-DFREEGLUT_BUILD_SHARED_LIBS=ON -DFREEGLUT_BUILD_STATIC_LIBS=OFF -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc)
else
    kind=(-DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON)
fi
project=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
# Its licence travels with every copy of the program: it is kept beside
# the library, for the zip's notices.
notice=$folder/share/doc/freeglut/COPYING
[ -f "$folder/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake" ] && [ -f "$notice" ] && exit 0

work=$folder/work
rm -rf "$work"
mkdir -p "$work/download"
# shellcheck source=private-apt.sh
. "$project/scripts/private-apt.sh"
private_apt "$work" deb-src
echo "Fetching Debian's freeglut sources"
"${apt[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
(cd "$work/download" && "${apt[@]}" source --download-only freeglut) >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
tar -C "$work" -xf "$work"/download/freeglut_*.orig.tar.*
source_dir=$(find "$work" -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)

echo "Building freeglut $(basename "$source_dir" | sed 's/^freeglut-//') for Windows"
{
    cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$project/cmake/windows-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$folder" \
        "${kind[@]}" -DFREEGLUT_BUILD_DEMOS=OFF &&
    cmake --build "$work/build" -j "$(nproc)" &&
    cmake --install "$work/build"
} >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log" >&2; exit 1; }
mkdir -p "$(dirname "$notice")"
cp "$source_dir/COPYING" "$notice"
rm -rf "$work"
