#!/bin/sh
# system-headers.sh PROJECT: what differs between systems stays in the files
# named for a system or a window system (*_posix, *_win, *_x11, *_glut,
# *_freeglut) or a processor (*_x86, *_neon), or in OpenGL's and GLUT's
# headers, which choose a system's by #if (image/Gl.h, viewer/Glut.h); no
# other file of the picture, the operations, the viewer, the class tool or
# their tests, in
# any of their folders, includes a system's own header. Lists any that do.
cd "${1:?usage: system-headers.sh PROJECT}" || exit 2
# Where there are no sources to read, nothing would be found: that fails.
folders="class image operations viewer tests/support tests/class tests/image tests/operations tests/viewer"
sources=$(find $folders -name '*.cpp' 2>/dev/null | wc -l)
[ "$sources" -gt 0 ] || { echo "no .cpp files in $folders of $(pwd): nothing to check"; exit 1; }
found=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|winsock2?|shellapi|unistd|fcntl|langinfo|poll|dirent|dlfcn|pthread|X11/[^>]*|GL/glx|sys/[^>]*|mach-o/[^>]*|CoreFoundation/[^>]*|ApplicationServices/[^>]*)\.h>' \
    -r $folders 2>/dev/null |
    grep -vE '^[^:]*_(posix|x11|win|glut|freeglut|x86|neon)\.[a-z.]+:' | grep -vE '^(image/Gl|viewer/Glut)\.h:')
[ -z "$found" ] && exit 0
echo "system headers outside the files for one system:"
echo "$found"
exit 1
