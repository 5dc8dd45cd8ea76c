#!/usr/bin/env bash
# Debian's arm64 libraries that the viewer and its tests link against,
# unpacked into FOLDER as the root of an arm64 Debian system would hold
# them: the sysroot of make test-arm64's cross-build, and the folder that
# qemu finds the program's libraries and Mesa's drivers in. The packages are
# the machine's own Debian release, for arm64, fetched with an apt
# configuration of their own, so that the machine itself gains no foreign
# architecture. Usage: arm64-sysroot.sh FOLDER
set -euo pipefail
folder=${1:?usage: arm64-sysroot.sh FOLDER}
project=$(cd "$(dirname "$0")/.." && pwd)
# The C and C++ libraries with their headers, what the viewer links
# (freeglut, GLU, OpenGL, X11), what its tests link (GoogleTest, libpng) and
# Mesa's drivers, which draw without a graphics card.
# The C++ library's headers are those of the cross compiler's version.
compiler_version=$(aarch64-linux-gnu-g++ -dumpversion)
packages=(libc6-dev "libstdc++-${compiler_version%%.*}-dev" freeglut3-dev libglu1-mesa-dev libgl-dev libopengl-dev libx11-dev libxtst-dev
          libgl1-mesa-dri libgtest-dev libpng-dev)
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
root=$folder/root
wanted="${packages[*]}"
[ -f "$folder/packages" ] && [ "$(cat "$folder/packages")" = "$wanted" ] && exit 0

work=$folder/work
rm -rf "$work" "$root"
# shellcheck source=private-apt.sh
. "$project/scripts/private-apt.sh"
private_apt "$work" deb arm64
echo "Fetching Debian's arm64 libraries"
{
    "${apt[@]}" update &&
    "${apt[@]}" install --download-only --no-install-recommends -y "${packages[@]}"
} >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }

# Debian keeps /lib and /bin within /usr; packages that still name the old
# folders land in /usr through these links, where the dynamic loader and
# the linker look.
mkdir -p "$root/usr/lib" "$root/usr/bin" "$root/usr/sbin"
for merged in lib bin sbin; do
    ln -s "usr/$merged" "$root/$merged"
done
for deb in "$work"/cache/archives/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$root"
done
rm -rf "$work"
echo "$wanted" >"$folder/packages"
