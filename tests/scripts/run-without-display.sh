#!/bin/sh
# run-without-display.sh RUN_VIEWER VIEWER: each way of having no display
# must end non-zero with the message that points to make screenshot.
run=$1 viewer=$2
if [ "$(uname -s)" = Darwin ]; then
    # In GoogleTest's words, which make test's list of skipped tests reads.
    echo "run-without-display.sh: Skipped"
    "$(dirname "$run")/say.sh" kSkipMacHasNoXDisplay
    echo "[  SKIPPED ]"
    exit 77
fi
failed=0
check() {
    what=$1; shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" bash "$run" "$viewer" </dev/null 2>&1)
    status=$?
    if [ $status -eq 0 ] || ! printf '%s\n' "$out" | grep -q 'make screenshot'; then
        echo "$what: status $status, printed:"
        printf '%s\n' "$out"
        failed=1
    else
        echo "$what: says so"
    fi
}
check "no DISPLAY"
check "stale DISPLAY" DISPLAY=:59999
check "Wayland only" WAYLAND_DISPLAY=wayland-59999 XDG_RUNTIME_DIR=/nonexistent
# In the user's language: Portuguese where the locale says so.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LC_MESSAGES -u LANG LC_ALL=pt_BR.UTF-8 bash "$run" "$viewer" </dev/null 2>&1)
if printf '%s\n' "$out" | grep -q "^Nenhuma tela encontrada (DISPLAY não está definido), então o visualizador não"; then
    echo "no DISPLAY, in Portuguese: says so"
else
    echo "no DISPLAY, in Portuguese: printed:"
    printf '%s\n' "$out"
    failed=1
fi
# In a Latin-1 locale, a locale of the test's own, the whole message in
# Latin-1: the reason within it recoded once, as the rest is.
latin=$(mktemp -d) || exit 1
if localedef -i pt_BR -f ISO-8859-1 "$latin/pt_BR.ISO-8859-1" 2>/dev/null; then
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LC_MESSAGES -u LANG LOCPATH="$latin" LC_ALL=pt_BR.ISO-8859-1 \
        bash "$run" "$viewer" </dev/null 2>&1 | iconv -f ISO-8859-1 -t UTF-8)
    if printf '%s\n' "$out" | grep -q "^Nenhuma tela encontrada (DISPLAY não está definido), então o visualizador não"; then
        echo "no DISPLAY, in Portuguese in Latin-1: says so"
    else
        echo "no DISPLAY, in Portuguese in Latin-1: printed:"
        printf '%s\n' "$out"
        failed=1
    fi
else
    echo "localedef (the locales package) could not make pt_BR.ISO-8859-1"
    failed=1
fi
rm -rf "$latin"
# A display's name that holds a terminal's commands is shown as text: an
# escape (ESC), or a lone 0x9B (CSI where each byte stands alone).
for hostile in "$(printf '\033]0;PWNED\007'):59999" "$(printf '\233')31m:59999"; do
    out=$(env -u WAYLAND_DISPLAY DISPLAY="$hostile" LC_ALL=C bash "$run" "$viewer" </dev/null 2>&1)
    if printf '%s' "$out" | LC_ALL=C grep -q "$(printf '[\033\007\233]')"; then
        echo "a display named with a terminal's command reached the terminal raw:"
        printf '%s\n' "$out" | od -c | head -n 5
        failed=1
    else
        echo "a display named with a terminal's command: shown as text"
    fi
done
# A display's name is parsed, never evaluated. The command's file is named
# without a dot, which would end the display's number.
here=$(mktemp -d) && cd "$here" || exit 1
check "a display named with a command" DISPLAY='x:a[$(touch ran)]'
if [ -e ran ]; then
    echo "the display's name ran its command"
    failed=1
fi
cd / && rm -rf "$here"
exit $failed
