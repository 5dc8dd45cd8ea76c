#!/usr/bin/env bash
# Starts the viewer, or explains why it cannot open a window here.
# Usage: run-viewer.sh path/to/quorvel [PICTURE]; the picture is handed on
# after "--", so that a name starting with "-" is a name.
viewer=${1:?usage: run-viewer.sh path/to/quorvel [PICTURE]}
say=$(dirname "$0")/say.sh

# no_display REASON [VALUE]: the reason, a sentence of the table, and what
# to do instead.
no_display() {
    "$say" kNoDisplay "$("$say" "$@")" >&2
    exit 1
}

# Whether an X server listens at the display named: its socket on this
# machine, or its TCP port on another.
display_answers() {
    local host=${1%:*} number=${1##*:}
    number=${number%%.*}
    # A number only: bash's arithmetic would run what a name such as
    # "x:a[$(command)]" holds.
    case "$host" in /*) ;; *) case "$number" in "" | *[!0-9]*) return 1 ;; esac ;; esac
    case "$host" in
    "" | unix) [ -S "/tmp/.X11-unix/X$number" ] ;;
    /*) [ -S "$1" ] ;; # a socket's own path, as XQuartz names its display
    *) (exec 3<>"/dev/tcp/$host/$((6000 + number))") 2>/dev/null ;;
    esac
}

picture=()
[ $# -ge 2 ] && picture=(-- "$2")
# macOS draws through its own window system, with no X display to ask for.
[ "$(uname -s)" = Darwin ] && exec "$viewer" "${picture[@]}"

if [ -z "${DISPLAY:-}" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        no_display kWaylandWithoutX
    fi
    no_display kNoDisplaySet
fi

# The viewer's own streams go straight to the terminal, so that its messages
# and the reason for a refusal come in the order it writes them, and it can
# tell that it writes to a terminal. Why it failed is asked afterwards.
"$viewer" "${picture[@]}"
status=$?
if [ $status -ne 0 ] && ! display_answers "$DISPLAY"; then
    # The name as the shell would quote it: what it holds reaches the
    # terminal as text, never as the terminal's commands.
    no_display kNoXServerAnswers "$(printf '%q' "$DISPLAY")"
fi
exit $status
