#!/usr/bin/env bash
# After ctest: names each skipped test with the reason it gave, which ctest
# itself only shows as "Skipped". Usage: report-skipped.sh BUILD_FOLDER
log=${1:?usage: report-skipped.sh BUILD_FOLDER}/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
# Each test's name and reason, a tab between them, said in the user's
# language: the sentence is looked up once, its two %s kept for the lines.
format=$("$(dirname "$0")/say.sh" kSkippedBecause %s %s)
awk '
    / Testing: / { test = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", test); reason = ""; inside = 0; next }
    /: Skipped$/ { inside = 1; next }
    inside && /^\[  SKIPPED \]/ { printf "%s\t%s\n", test, reason; inside = 0; next }
    inside && NF { reason = reason (reason == "" ? "" : " ") $0 }
' "$log" | while IFS="$(printf '\t')" read -r test reason; do
    printf "$format\n" "$test" "$reason"
done
