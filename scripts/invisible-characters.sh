#!/bin/sh
# Writes the table of the characters that a name must not bring into a line
# of a terminal as they are: past ASCII, those of the Unicode categories Cc
# (controls), Cf (format characters: bidirectional controls, zero widths,
# tags...), Zl and Zp (line and paragraph separators), and those Unicode
# says are ignored where they are not understood, which print as nothing
# (Default_Ignorable_Code_Point: Hangul fillers, the combining grapheme
# joiner, variation selectors), as ranges of code points, from the Unicode
# Character Database's UnicodeData.txt (where these categories have no code
# points listed as ranges, only one a line) and DerivedCoreProperties.txt.
# Usage: invisible-characters.sh UNICODE_FOLDER VERSION >viewer/InvisibleCharacters.inc
set -eu
data=${1:?usage: invisible-characters.sh UNICODE_FOLDER VERSION} version=${2:?}
echo "// Made by scripts/invisible-characters.sh from the database of Unicode $version: the code points"
echo "// past ASCII of the categories Cc, Cf, Zl and Zp and those that are Default_Ignorable_Code_Point"
echo "// (UnicodeData.txt, DerivedCoreProperties.txt), as ranges, lowest first."
awk -F';' '
function value(hex,    i, n) {
    n = 0
    for (i = 1; i <= length(hex); ++i)
        n = n * 16 + index("0123456789ABCDEF", substr(hex, i, 1)) - 1
    return n
}
function mark(from, to,    c) { for (c = from; c <= to; ++c) if (c >= 128) marked[c] = 1 }
FILENAME ~ /UnicodeData/ && ($3 == "Cc" || $3 == "Cf" || $3 == "Zl" || $3 == "Zp") { mark(value($1), value($1)) }
FILENAME ~ /DerivedCore/ && $2 ~ /^ *Default_Ignorable_Code_Point/ {
    range = $1
    gsub(/ /, "", range)
    split(range, ends, /\.\./)
    mark(value(ends[1]), value(ends[2] == "" ? ends[1] : ends[2]))
}
END {
    first = -1
    for (c = 128; c <= 1114111; ++c) {
        if (c in marked) {
            if (first < 0) first = c
            last = c
        } else if (first >= 0) {
            printf "{0x%04X, 0x%04X},\n", first, last
            first = -1
        }
    }
    if (first >= 0) printf "{0x%04X, 0x%04X},\n", first, last
}' "$data/UnicodeData.txt" "$data/DerivedCoreProperties.txt"
