#!/bin/sh
# system-headers.sh PROJECT: what differs between systems stays in the files
# named for a system or a window system (*_posix, *_win, *_mac, *_x11,
# *_glut) or a processor (*_neon); no other file of the picture,
# the viewer or their tests, in any of their folders, includes a system's
# own header. Lists any that do.
cd "${1:?usage: system-headers.sh PROJECT}" || exit 2
found=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|winsock2?|shellapi|unistd|fcntl|langinfo|poll|dirent|dlfcn|pthread|X11/[^>]*|GL/glx|sys/[^>]*|mach-o/[^>]*|CoreFoundation/[^>]*|ApplicationServices/[^>]*)\.h>' \
    -r image viewer tests/support tests/image tests/viewer 2>/dev/null |
    grep -vE '^[^:]*_(posix|x11|win|mac|glut|freeglut|neon)\.[a-z.]+:')
[ -z "$found" ] && exit 0
echo "system headers outside the files for one system:"
echo "$found"
exit 1
