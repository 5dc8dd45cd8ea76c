#!/bin/sh
# windows-readme.sh MAKER VIEWER TEMPLATE OUTPUT: the README.txt that MAKER
# writes from TEMPLATE holds each line of the keys that the viewer's --help
# lists, with CRLF line ends, and no mark of the template left.
maker=$1 viewer=$2 template=$3 out=$4
"$maker" "$template" "$out" || exit 1
keys=$(LC_ALL=C.UTF-8 "$viewer" --help | sed -n '/^keys:$/,$p' | sed 1d)
[ -n "$keys" ] || { echo "$viewer --help lists no keys"; exit 1; }
failed=0
printf '%s\n' "$keys" | while IFS= read -r line; do
    grep -qxF "$(printf '%s\r' "$line")" "$out" || { echo "README.txt lacks the key line: $line"; exit 1; }
done || failed=1
grep -q '@KEYS@' "$out" && { echo "README.txt still holds the template's @KEYS@"; failed=1; }
exit $failed
