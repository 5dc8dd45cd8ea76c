#!/usr/bin/env bash
# Installs the Debian packages that a make target needs and that are missing,
# and says which. Usage: install-deps.sh build|test|bench|fuzz ...
set -euo pipefail

packages_for() {
    case "$1" in
    build) echo cmake make g++ freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri ;;
    test) echo libgtest-dev xvfb libx11-dev libxtst-dev libpng-dev ;;
    bench) echo libbenchmark-dev xvfb libx11-dev libxtst-dev ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    *) echo "install-deps.sh: unknown group '$1'" >&2; exit 2 ;;
    esac
}

missing=()
for group in "$@"; do
    for package in $(packages_for "$group"); do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing the missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
