#!/bin/sh
# windows-readme.sh MAKER VIEWER TEMPLATES OUTPUT_FOLDER: the README.txt and
# LEIA-ME.txt that MAKER writes from the templates in TEMPLATES hold each
# line of the keys that the viewer's --help lists in their language, the
# version, CRLF line ends, and no mark of the template left; each starts
# with UTF-8's byte order mark.
maker=$1 viewer=$2 templates=$3 out=$4
failed=0
fail() { echo "$*"; failed=1; }
for pair in "en C.UTF-8 README.txt keys" "pt pt_BR.UTF-8 LEIA-ME.txt teclas"; do
    set -- $pair
    language=$1 locale=$2 name=$3 heading=$4
    "$maker" "$language" 9.8.7 "$templates/$name.in" "$out/$name" || exit 1
    keys=$(LC_ALL=$locale "$viewer" --help | sed -n "/^$heading:\$/,\$p" | sed 1d)
    [ -n "$keys" ] || { fail "$viewer --help lists no keys in $locale"; continue; }
    printf '%s\n' "$keys" | while IFS= read -r line; do
        grep -qxF "$(printf '%s\r' "$line")" "$out/$name" || { echo "$name lacks the key line: $line"; exit 1; }
    done || failed=1
    grep -q '@KEYS@\|@VERSION@' "$out/$name" && fail "$name still holds a mark of its template"
    grep -q "Quorvel 9\.8\.7" "$out/$name" || fail "$name does not give the version"
    ! grep -qv "$(printf '\r')\$" "$out/$name" || fail "$name has a line that does not end in CRLF"
    [ "$(head -c 3 "$out/$name" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$name does not start with a byte order mark"
done
exit $failed
