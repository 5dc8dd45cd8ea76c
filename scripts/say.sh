#!/bin/sh
# say.sh NAME [VALUE ...]: writes the sentence NAME of the viewer's table of
# sentences (viewer/Sentences.h), or of the tests' (tests/support/
# TestSentences.h), on a line of its own, in the user's language as the
# viewer chooses it, its %s and %d filled in with the values. make's own
# lines and the scripts speak through it, so that their words stay in the
# tables beside the program's.
here=$(dirname "$0")/..
table=$here/viewer/Sentences.h tests=$here/tests/support/TestSentences.h
# A copy of the program without its tests has the one table.
[ -f "$tests" ] || tests=$table

# The first set one of LC_ALL, LC_MESSAGES and LANG names the language:
# Portuguese for "pt" with any region, codeset or modifier. Portuguese only
# where the terminal can show its letters: a UTF-8 locale, or a Latin-1 one
# (ISO 8859-15 has the same letters) with iconv to write them in it; and,
# where the locale itself is not installed, a name of the characters'
# locale (LC_ALL, LC_CTYPE, LANG) that says UTF-8.
name=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
column=0 recode=
case $name in
pt | pt[_.@]*)
    case $(locale charmap 2>/dev/null) in
    UTF-8) column=1 ;;
    ISO-8859-1 | ISO-8859-15 | ISO8859-1 | ISO8859-15)
        command -v iconv >/dev/null 2>&1 && column=1 recode=ISO-8859-1 ;;
    *) case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in *.[Uu][Tt][Ff]-8* | *.[Uu][Tt][Ff]8*) column=1 ;; esac ;;
    esac
    ;;
esac

# A Mac's own words, where the table has a row NAMEOnMac for it.
sentence=$1
if [ "$(uname -s)" = Darwin ] && grep -q "Words ${1}OnMac = {" "$table" "$tests"; then
    sentence=${1}OnMac
fi

# The row's string literals, joined as the compiler joins them, a comma
# between the languages' columns; its escapes are printf's own.
format=$(awk -v name="$sentence" -v column="$column" '
    !row && index($0, "Words " name " = {") { row = 1; $0 = substr($0, index($0, "{") + 1) }
    row { all = all $0 " "; if ($0 ~ /};[ \t]*$/) exit }
    END {
        n = 0; inside = 0
        for (i = 1; i <= length(all); i++) {
            c = substr(all, i, 1)
            if (inside) {
                if (c == "\\") { i++; d = substr(all, i, 1); part[n] = part[n] (d == "\"" ? d : c d) }
                else if (c == "\"") inside = 0
                else part[n] = part[n] c
            } else if (c == "\"") inside = 1
            else if (c == ",") n++
            else if (c == "}") break
        }
        if (!row) exit 1
        print (column in part && part[column] != "") ? part[column] : part[0]
    }' "$table" "$tests") || { echo "say.sh: no sentence $sentence in $table or $tests" >&2; exit 2; }
shift
# Only the table's words are recoded: the values are the user's own bytes,
# or another sentence said already, both in the terminal's character set.
[ -n "$recode" ] && format=$(printf '%s' "$format" | iconv -f UTF-8 -t "$recode")
# Format and values apart, so that a value's own % or \ stays as it is.
printf "$format\n" "$@"
