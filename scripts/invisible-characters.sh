#!/bin/sh
# Writes the table of the characters that a name must not bring into a line
# of a terminal as they are: past ASCII, those of the Unicode categories Cc
# (controls), Cf (format characters: bidirectional controls, zero widths,
# tags...), Zl and Zp (line and paragraph separators), as ranges of code
# points, from the Unicode Character Database's UnicodeData.txt (where these
# categories have no code points listed as ranges, only one a line).
# Usage: invisible-characters.sh UNICODE_DATA VERSION >viewer/InvisibleCharacters.inc
set -eu
data=${1:?usage: invisible-characters.sh UNICODE_DATA VERSION} version=${2:?}
echo "// Made by scripts/invisible-characters.sh from UnicodeData.txt of Unicode $version: the code points"
echo "// past ASCII of the categories Cc, Cf, Zl and Zp, as ranges, lowest first."
awk -F';' '
function value(hex,    i, n) {
    n = 0
    for (i = 1; i <= length(hex); ++i)
        n = n * 16 + index("0123456789ABCDEF", substr(hex, i, 1)) - 1
    return n
}
function flush() { if (first >= 0) printf "{0x%04X, 0x%04X},\n", first, last }
$3 == "Cc" || $3 == "Cf" || $3 == "Zl" || $3 == "Zp" {
    code = value($1)
    if (code < 128) next
    if (first >= 0 && code == last + 1) { last = code; next }
    flush(); first = code; last = code
}
BEGIN { first = -1 }
END { flush() }' "$data"
