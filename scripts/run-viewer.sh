#!/usr/bin/env bash
# Starts the viewer, or explains why it cannot open a window here.
viewer=${1:?usage: run-viewer.sh path/to/quorvel}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is not set), so the viewer cannot open its window." >&2
    echo "Run it from a desktop session, or use 'make screenshot' to see it under a virtual X server." >&2
    exit 1
fi
exec "$viewer"
