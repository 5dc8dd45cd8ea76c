#!/bin/sh
# windows-zip.sh ZIP LINK_MAP OBJDUMP: the zip a teacher hands out holds one
# folder, quorvel/, with a stripped program that carries its icon, version
# and manifest, its picture, a README.txt for Notepad that lists the keys,
# the licences, with a notice for every library the link map shows linked
# in, and the project's sources; all of it under 2 MB. Says what is wrong.
zip=$(cd "$(dirname "${1:?usage: windows-zip.sh ZIP LINK_MAP OBJDUMP}")" && pwd)/$(basename "$1") map=${2:?} objdump=${3:?}
status=0
fail() { echo "windows-zip.sh: $*"; status=1; }

size=$(wc -c <"$zip")
[ "$size" -lt 2097152 ] || fail "the zip is $size bytes, over 2 MB"

listing=$(cmake -E tar tf "$zip") || { echo "windows-zip.sh: cannot list $zip"; exit 1; }
outside=$(printf '%s\n' "$listing" | grep -v '^quorvel/')
[ -z "$outside" ] || fail "files outside the folder quorvel/: $outside"
for file in quorvel.exe EAGLE.BMP README.txt LEIA-ME.txt LICENSE.txt THIRD-PARTY-NOTICES.txt \
    source/CMakeLists.txt source/README.md source/LICENSE source/operations/ImageOperations.cpp; do
    printf '%s\n' "$listing" | grep -qx "quorvel/$file" || fail "no quorvel/$file"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip") || { echo "windows-zip.sh: cannot unpack $zip"; exit 1; }
folder=$unpacked/quorvel

headers=$("$objdump" -h "$folder/quorvel.exe")
! printf '%s\n' "$headers" | grep -q '\.debug' || fail "quorvel.exe keeps debugging sections"
resources=$("$objdump" -p "$folder/quorvel.exe" | sed -n '/The .rsrc Resource Directory/,$p')
for type in "0x00000e group icon" "0x000010 version information" "0x000018 manifest"; do
    printf '%s\n' "$resources" | grep -q "^0..  *Entry: ID: ${type%% *}," || fail "quorvel.exe has no ${type#* }"
done

for text in README.txt LEIA-ME.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    ! grep -qv "$(printf '\r')\$" "$folder/$text" || fail "$text has a line that does not end in CRLF"
    [ "$(tail -c 2 "$folder/$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end in CRLF"
done
grep -q "$(printf 'Imagem n\303\243o encontrada')" "$folder/README.txt" || fail "README.txt lacks the messages in UTF-8"
grep -q "^  Escape  *quits" "$folder/README.txt" || fail "README.txt does not list the keys"
grep -q "^  Esc  *encerra o programa" "$folder/LEIA-ME.txt" || fail "LEIA-ME.txt does not list the keys in Portuguese"
for text in README.txt LEIA-ME.txt; do
    [ "$(head -c 3 "$folder/$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "$text does not start with UTF-8's byte order mark"
done
# freeglut gives its windows the icon named GLUT_ICON, and Windows' own
# without one.
printf '%s\n' "$resources" | grep -q "Entry: name: .*: GLUT_ICON," || fail "quorvel.exe has no icon named GLUT_ICON"
grep -q "Copyright (c) 2026 the Quorvel developers" "$folder/LICENSE.txt" || fail "LICENSE.txt is not the project's"

notices=$folder/THIRD-PARTY-NOTICES.txt
grep -q "^freeglut " "$notices" && grep -q "Pawel W. Olszta" "$notices" || fail "no freeglut notice"
for archive in $(sed -n 's/^\(\/[^(]*\.a\)(.*/\1/p' "$map" | sort -u); do
    owner=$(dpkg -S "$(realpath -s "$archive")" 2>/dev/null) || continue # freeglut's, or the project's
    package=${owner%%:*}
    grep -q "^\(.*, \)\?$package [^ ]* \(.*\)\?(Debian's packages" "$notices" ||
        fail "no notice for $package, which $archive comes from"
done
exit $status
