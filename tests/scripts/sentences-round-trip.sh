#!/bin/sh
# sentences-round-trip.sh PROJECT CXX FOLDER: a row holding } " \ %s %d $,
# a tab and letters beyond ASCII, and a row without Portuguese, said byte
# for byte alike by the three readers of a table: the header the configure
# makes (compiled by CXX and filled as the viewer fills it), scripts/say.sh
# and quorvel_sentence, each in both languages, with the values v and 7.
project=${1:?usage: sentences-round-trip.sh PROJECT CXX FOLDER} cxx=${2:?} folder=${3:?}
rm -rf "$folder" && mkdir -p "$folder/copy/viewer" "$folder/copy/cmake" "$folder/copy/scripts" "$folder/stand-in"
cp "$project/tests/scripts/sentences/Tricky.tsv" "$folder/copy/viewer/Sentences.tsv"
cp "$project/cmake/Sentences.cmake" "$folder/copy/cmake/"
cp "$project/scripts/say.sh" "$folder/copy/scripts/"
# The language is each case's: no other cmake on PATH for say.sh.
printf '#!/bin/sh\nexit 1\n' >"$folder/stand-in/cmake" && chmod +x "$folder/stand-in/cmake"
cat >"$folder/say.cmake" <<'END'
set(PROJECT_SOURCE_DIR "${COPY}")
include("${COPY}/cmake/Sentences.cmake")
quorvel_sentences_header("${COPY}/viewer/Sentences.tsv" sentences "${COPY}/Sentences.h")
foreach(name kTricky kNoPortuguese)
  foreach(QUORVEL_LANGUAGE 0 1)
    quorvel_sentence(said ${name} v 7)
    file(WRITE "${COPY}/${name}.${QUORVEL_LANGUAGE}.cmake" "${said}\n")
  endforeach()
endforeach()
END
cmake -DCOPY="$folder/copy" -P "$folder/say.cmake" || exit 1
cat >"$folder/say.cpp" <<'END'
#include <cstdio>
#include "Sentences.h"
int main(int, char** argv)
{
    const Words& sentence = argv[1][1] == 'T' ? sentences::kTricky : sentences::kNoPortuguese;
    std::fputs((Fill(sentence, argv[2][0] == '1' ? Language::Portuguese : Language::English, "v", 7) + "\n").c_str(),
               stdout);
}
END
"$cxx" -std=c++17 -Wall -Wextra -Werror -I"$folder/copy" -I"$project/viewer" -o "$folder/say" "$folder/say.cpp" || exit 1
failed=0
# check NAME COLUMN LOCALE WANT (printf's escapes)
check() {
    printf "$4\n" >"$folder/want"
    "$folder/say" "$1" "$2" >"$folder/c++"
    env -u LC_MESSAGES -u LANG -u LC_CTYPE LC_ALL="$3" PATH="$folder/stand-in:$PATH" sh "$folder/copy/scripts/say.sh" "$1" v 7 >"$folder/sh"
    for reader in c++ sh "$1.$2.cmake"; do
        file=$folder/$reader
        [ "$reader" = "$1.$2.cmake" ] && file=$folder/copy/$reader
        if cmp -s "$folder/want" "$file"; then
            printf "%s, column %s, %s: %s\n" "$1" "$2" "$reader" "$(cat "$file")"
        else
            echo "FAILED: $1, column $2, $reader said: $(od -c "$file")"
            failed=1
        fi
    done
}
check kTricky 0 C 'a } b "q" \\ c v d 7 $HOME\tend'
check kTricky 1 pt_BR.UTF-8 'ação } "q" \\n v é 7 $x\ty}'
check kNoPortuguese 0 C 'only English: v 7'
check kNoPortuguese 1 pt_BR.UTF-8 'only English: v 7'
[ $failed = 1 ] || rm -rf "$folder"
exit $failed
