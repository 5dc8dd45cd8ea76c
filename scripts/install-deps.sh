#!/usr/bin/env bash
# Installs the Debian packages that a make target needs and that are missing,
# and says which. Usage: install-deps.sh build|test|screenshot|bench|fuzz|windows|arm64 ...
# QUORVEL_SKIP_DEPS=1 skips this step, for those who install by hand.
# On a Mac it installs nothing: it checks for Apple's compiler and CMake,
# and refuses the goals that only Linux has, saying what to do instead.
set -euo pipefail
say=$(dirname "$0")/say.sh

packages_for() {
    case "$1" in
    # The viewer alone: compiler, CMake, OpenGL (with and without GLX), GLU,
    # freeglut and X11, and Mesa's drivers so that it draws without a
    # graphics card.
    build) echo cmake make g++ freeglut3-dev libglu1-mesa-dev libgl-dev libopengl-dev libx11-dev libgl1-mesa-dri ;;
    # GoogleTest, a virtual X server, a window manager and what drives them,
    # PNG for the reference pictures and the screenshots, localedef's sources
    # for an ISO 8859-1 locale of the tests' own, and the Unicode Character
    # Database that the table of invisible characters is checked against;
    # and Clang with its sanitizers' runtimes and the symbolizer that gives
    # their reports' lines, for the sanitizer build.
    test) echo libgtest-dev xvfb openbox libx11-dev libxtst-dev libpng-dev locales unicode-data \
        clang libclang-rt-dev llvm ;;
    # The screenshot tool: a virtual X server, and PNG for its pictures.
    screenshot) echo xvfb libx11-dev libxtst-dev libpng-dev ;;
    # stb_image, SDL2_image and gdk-pixbuf, to measure the reader against;
    # OpenCV too where installed (libopencv-imgcodecs-dev, which pulls in
    # GDAL and much more, is left to the user).
    bench) echo libbenchmark-dev xvfb libx11-dev libxtst-dev libstb-dev libsdl2-image-dev libgdk-pixbuf-2.0-dev \
        pkg-config ;;
    # libFuzzer and the sanitizers' runtimes come with clang's default version.
    fuzz) echo cmake make g++ clang libclang-rt-dev ;;
    # The Windows program, built from here: MinGW-w64 with the posix thread
    # model (GoogleTest needs std::mutex), Ninja for the multi-configuration
    # build, Wine to run it and its tests, and xvfb-run's xauth to give those
    # tests a display.
    windows) echo cmake make ninja-build g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth ;;
    # The 64-bit ARM build: Debian's cross compiler, and qemu to run what it
    # makes (its arm64 libraries come from scripts/arm64-sysroot.sh).
    arm64) echo cmake make g++-aarch64-linux-gnu qemu-user ;;
    *) "$say" kUnknownGroup "$1" >&2; exit 2 ;;
    esac
}

wanted=()
for group in "$@"; do
    # Apart, so that an unknown group's refusal ends the script.
    packages=$(packages_for "$group")
    for package in $packages; do
        case " ${wanted[*]-} " in *" $package "*) ;; *) wanted+=("$package") ;; esac
    done
done

# The screenshot tool and the start-up benchmark drive the viewer in an X
# server, and the fuzzer is libFuzzer, which Apple's clang lacks: on a Mac
# these goals stop here, whoever installed what (docs/macos.md).
mac=
[ "$(uname -s)" != Darwin ] || mac=1
if [ -n "$mac" ]; then
    for group in "$@"; do
        case $group in
        screenshot) "$say" kScreenshotNotOnMac >&2; exit 2 ;;
        bench) "$say" kBenchNotOnMac >&2; exit 2 ;;
        fuzz) "$say" kFuzzNotOnMac >&2; exit 2 ;;
        esac
    done
fi

[ -z "${QUORVEL_SKIP_DEPS:-}" ] || exit 0

# macOS has its own GLUT and OpenGL; what the build needs beside them comes
# from Apple and Homebrew, which this script leaves to the user
# (docs/macos.md). /usr/bin/c++ is there without the Command Line Tools (it
# offers to install them), so xcode-select, which knows, is asked.
if [ -n "$mac" ]; then
    if ! xcode-select -p >/dev/null 2>&1; then
        "$say" kNoCommandLineTools >&2
        exit 1
    fi
    if ! command -v cmake >/dev/null; then
        "$say" kNoToolOnMac cmake >&2
        exit 1
    fi
    exit 0
fi

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    "$say" kNotDebian "${wanted[*]}" >&2
    exit 1
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

"$say" kInstallingPackages "${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    "$say" kNoSudo "${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
