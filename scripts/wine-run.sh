#!/usr/bin/env bash
# Runs a Windows program under Wine, in the Wine folder (prefix) WINEPREFIX
# names, which is made on first use; one start at a time makes it, the others
# wait. Wine's own notes and the dialogs that offer to download .NET and a
# browser engine are turned off, so that the program's output is its own.
# Usage: WINEPREFIX=folder wine-run.sh program.exe [arguments...]
set -euo pipefail
# Wine ends a Windows program at its first write to a standard stream that
# was closed, status 0 and all; a Windows launcher leaves the stream invalid
# instead, and the write fails. Opened on /dev/null, the program goes on as
# it would there, and keeps its own status.
for stream in 0 1 2; do
    [ -e "/proc/$$/fd/$stream" ] || eval "exec $stream<>/dev/null"
done
: "${WINEPREFIX:?wine-run.sh: set WINEPREFIX to the Wine folder to use}"
SESSION_SECONDS=20
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            env -u DISPLAY wine wineboot --init >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# Wine's own processes (its services, the hosts of its device drivers)
# start with the first program of a session and keep that program's standard
# streams: a crash of theirs would read as the program's own words. A
# session is started first, its streams on a log of its own in the Wine
# folder, and kept a while after its last program, so that the program
# joins it rather than starting the next.
wineserver -p"$SESSION_SECONDS" >/dev/null 2>&1 || true
wine cmd.exe /c exit </dev/null >>"$WINEPREFIX/session.log" 2>&1 || true
exec wine "$@"
