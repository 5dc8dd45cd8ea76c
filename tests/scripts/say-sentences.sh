#!/bin/sh
# say-sentences.sh PROJECT FOLDER: scripts/say.sh writes a sentence of the
# table in the language and the character set the user's locale gives, its
# values as they are; a name the table lacks is an error.
say=${1:?usage: say-sentences.sh PROJECT FOLDER}/scripts/say.sh folder=$2
failed=0
# expect LC_ALL WANT: kNoXServerAnswers with a value holding % and \.
expect() {
    out=$(env -u LC_MESSAGES -u LANG -u LC_CTYPE LC_ALL="$1" sh "$say" kNoXServerAnswers '%s\n:1' 2>/dev/null)
    if [ "$out" = "$2" ]; then
        printf 'LC_ALL=%s: %s\n' "$1" "$out"
    else
        printf 'FAILED: LC_ALL=%s gave: %s\n' "$1" "$out"
        failed=1
    fi
}
expect C 'No X server answers at DISPLAY=%s\n:1'
expect pt_BR.UTF-8 'Nenhum servidor X responde em DISPLAY=%s\n:1'
expect pt_PT.utf8 'Nenhum servidor X responde em DISPLAY=%s\n:1'
# A language alone, not installed: no character set to show its letters.
expect pt_BR 'No X server answers at DISPLAY=%s\n:1'
expect en_US.UTF-8 'No X server answers at DISPLAY=%s\n:1'
if sh "$say" kNoSuchSentence 2>/dev/null; then
    echo "FAILED: a name the table lacks was said"
    failed=1
fi
# On a Mac (uname says Darwin) a sentence with a row of a Mac's own says
# that row; the others stay as they are.
rm -rf "$folder" && mkdir -p "$folder/darwin"
printf '#!/bin/sh\necho Darwin\n' >"$folder/darwin/uname" && chmod +x "$folder/darwin/uname"
# on_mac LC_ALL NAME WANT
on_mac() {
    out=$(env -u LC_MESSAGES -u LANG -u LC_CTYPE LC_ALL="$1" PATH="$folder/darwin:$PATH" sh "$say" "$2" 2>/dev/null)
    if [ "$out" = "$3" ]; then
        printf 'On a Mac, LC_ALL=%s, %s: %s\n' "$1" "$2" "$out"
    else
        printf 'FAILED: on a Mac, LC_ALL=%s, %s gave: %s\n' "$1" "$2" "$out"
        failed=1
    fi
}
on_mac C kMakeTestSanitized '== make test, 2 of 2: the tests again under AddressSanitizer and UBSan'
on_mac pt_BR.UTF-8 kMakeTestSanitized '== make test, 2 de 2: os testes de novo com o AddressSanitizer e o UBSan'
on_mac C kMakeTestFirst '== make test, 1 of 2: every test, on the optimised build'
rm -rf "$folder"
# A Latin-1 locale gets Latin-1's one byte for ã; glibc's locales are made
# in a folder of the test's own. Where glibc's localedef is, the locale must
# be made; a Mac's makes none a program loads, and this check is said to
# be left out.
if localedef --version 2>/dev/null | grep -Eq 'GLIBC|GNU libc'; then
    rm -rf "$folder" && mkdir -p "$folder"
    if localedef -i pt_BR -f ISO-8859-1 "$folder/pt_BR.ISO-8859-1" 2>/dev/null || [ $? -eq 1 ]; then
        out=$(env -u LC_MESSAGES -u LANG -u LC_CTYPE LOCPATH="$folder" LC_ALL=pt_BR.ISO-8859-1 sh "$say" kNoDisplaySet |
            od -An -tx1 | tr -d ' \n')
        # "...(DISPLAY n" 0xE3 "o est" 0xE1 "..."
        case $out in
        *6ee36f20657374e1*) echo "LC_ALL=pt_BR.ISO-8859-1: ã and á as one byte each" ;;
        *) echo "FAILED: LC_ALL=pt_BR.ISO-8859-1 gave bytes $out"; failed=1 ;;
        esac
    else
        echo "FAILED: localedef could not make pt_BR.ISO-8859-1 (the locales package)"
        failed=1
    fi
    rm -rf "$folder"
else
    echo "not checked here: a Latin-1 locale, which only glibc's localedef makes in a folder of its own"
fi
exit $failed
