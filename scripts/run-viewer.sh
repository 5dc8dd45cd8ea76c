#!/usr/bin/env bash
# Starts the viewer, or explains why it cannot open a window here.
# Usage: run-viewer.sh path/to/quorvel [PICTURE]; the picture is handed on
# after "--", so that a name starting with "-" is a name.
viewer=${1:?usage: run-viewer.sh path/to/quorvel [PICTURE]}

no_display() {
    echo "$1, so the viewer cannot open its window." >&2
    echo "Run it from a desktop session (X11, or Wayland with XWayland), or use 'make screenshot'" >&2
    echo "to see it under a virtual X server." >&2
    exit 1
}

if [ -z "${DISPLAY:-}" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        no_display "This Wayland session has no X display (DISPLAY is not set; freeglut needs XWayland)"
    fi
    no_display "No display found (DISPLAY is not set)"
fi

# A DISPLAY that names no running X server shows only as the viewer's failure
# to open it; freeglut says so on standard error before anything else.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
picture=()
[ $# -ge 2 ] && picture=(-- "$2")
{ "$viewer" "${picture[@]}" 2>&1 1>&3 3>&- | tee "$errors" >&2; } 3>&1
status=${PIPESTATUS[0]}
if [ $status -ne 0 ] && grep -q 'failed to open display' "$errors"; then
    no_display "No X server answers at DISPLAY=$DISPLAY"
fi
exit $status
