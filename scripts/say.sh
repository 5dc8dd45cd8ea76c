#!/bin/sh
# say.sh NAME [VALUE ...]: writes the sentence NAME of the viewer's table of
# sentences (viewer/Sentences.tsv), or of the tests' (tests/support/
# TestSentences.tsv), on a line of its own, in the user's language as the
# viewer chooses it, its %s and %d filled in with the values. make's own
# lines and the scripts speak through it, so that their words stay in the
# tables beside the program's.
here=$(dirname "$0")/..
table=$here/viewer/Sentences.tsv tests=$here/tests/support/TestSentences.tsv
# A copy of the program without its tests has the one table.
[ -f "$tests" ] || tests=$table

# The language and the terminal's character set as the configure chooses
# them (cmake/Sentences.cmake, whose rule is the viewer's), asked at each
# sentence so that a changed locale counts at once. Without CMake (before
# install-deps.sh installs it) the same rule, here: the first set one of
# LC_ALL, LC_MESSAGES and LANG says "pt" with any region, codeset or
# modifier, and the terminal shows UTF-8 or Latin-1 (ISO 8859-15 has the
# same letters) by its character set, or, where the locale is not installed,
# by the codeset of the characters' locale's name (LC_ALL, LC_CTYPE, LANG),
# between its first . and its @ or end.
choice=
command -v cmake >/dev/null 2>&1 && choice=$(cmake -P "$here/cmake/Sentences.cmake" 2>/dev/null)
if [ -z "$choice" ]; then
    choice='0 UTF-8'
    name=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
    case $name in
    pt | pt[_.@]*)
        case $(locale charmap 2>/dev/null) in
        UTF-8) choice='1 UTF-8' ;;
        ISO-8859-1 | ISO-8859-15 | ISO8859-1 | ISO8859-15) choice='1 ISO-8859-1' ;;
        *)
            codeset=${LC_ALL:-${LC_CTYPE:-${LANG:-}}}
            case $codeset in *.*) codeset=${codeset#*.} codeset=${codeset%%@*} ;; *) codeset= ;; esac
            case $codeset in [Uu][Tt][Ff]-8 | [Uu][Tt][Ff]8) choice='1 UTF-8' ;; esac
            ;;
        esac
        ;;
    esac
fi
column=${choice%% *} recode=
[ "${choice#* }" = UTF-8 ] || recode=${choice#* }
# Latin-1 is written through iconv, or not at all.
[ -n "$recode" ] && ! command -v iconv >/dev/null 2>&1 && column=0 recode=

# A Mac's own words, where the table has a row NAMEOnMac for it.
sentence=$1
if [ "$(uname -s)" = Darwin ] && cut -f1 "$table" "$tests" | grep -qx "${1}OnMac"; then
    sentence=${1}OnMac
fi

# The row's column as it is: its escapes are printf's own.
format=$(awk -F'\t' -v name="$sentence" -v column="$column" '
    { sub(/\r$/, "") }
    $1 == name { print ($(column + 2) != "" ? $(column + 2) : $2); found = 1; exit }
    END { exit !found }' "$table" "$tests") || { echo "say.sh: no sentence $sentence in $table or $tests" >&2; exit 2; }
shift
# Only the table's words are recoded: the values are the user's own bytes,
# or another sentence said already, both in the terminal's character set.
[ -n "$recode" ] && format=$(printf '%s' "$format" | iconv -f UTF-8 -t "$recode")
# Format and values apart, so that a value's own % or \ stays as it is.
printf "$format\n" "$@"
