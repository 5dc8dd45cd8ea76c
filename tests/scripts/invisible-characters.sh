#!/bin/sh
# invisible-characters.sh PROJECT: the committed table of invisible
# characters is what the Unicode Character Database on this machine makes.
# A machine with another Unicode version may list other characters: it
# skips (77) and says which versions differ.
project=${1:?usage: invisible-characters.sh PROJECT}
table=$project/viewer/InvisibleCharacters.inc
data=/usr/share/unicode
if ! [ -f "$data/UnicodeData.txt" ] || ! [ -f "$data/DerivedCoreProperties.txt" ]; then
    # Debian's make test installs the database, so there its absence is a fault.
    if command -v dpkg-query >/dev/null; then
        echo "no $data/UnicodeData.txt or DerivedCoreProperties.txt: install the unicode-data package"
        exit 1
    fi
    echo "invisible-characters.sh: Skipped"
    "$project/scripts/say.sh" kSkipNoUnicodeData "$data"
    echo "[  SKIPPED ]"
    exit 77
fi
made=$(sed -n 's/.* of Unicode \([0-9.]*\):.*/\1/p' "$table")
here=$(dpkg-query -W -f='${Version}' unicode-data 2>/dev/null | sed 's/[-+~].*//')
if sh "$project/scripts/invisible-characters.sh" "$data" "$made" | cmp -s - "$table"; then
    echo "the table is Unicode $made's, as this machine's database ($here) makes it"
    exit 0
fi
if [ -n "$here" ] && [ "$here" != "$made" ]; then
    # In GoogleTest's words, which make test's list of skipped tests reads.
    echo "invisible-characters.sh: Skipped"
    "$project/scripts/say.sh" kSkipOtherUnicode "$made" "$here" "$data" "$here"
    echo "[  SKIPPED ]"
    exit 77
fi
echo "viewer/InvisibleCharacters.inc is not what scripts/invisible-characters.sh makes from $data/; make it again:"
echo "  scripts/invisible-characters.sh $data $made >viewer/InvisibleCharacters.inc"
exit 1
