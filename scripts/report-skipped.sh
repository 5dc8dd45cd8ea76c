#!/usr/bin/env bash
# After ctest: names each skipped test with the reason it gave, which ctest
# itself only shows as "Skipped". Usage: report-skipped.sh BUILD_FOLDER
log=${1:?usage: report-skipped.sh BUILD_FOLDER}/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
    / Testing: / { test = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", test); reason = ""; inside = 0; next }
    /: Skipped$/ { inside = 1; next }
    inside && /^\[  SKIPPED \]/ { printf "Skipped %s: %s\n", test, reason; inside = 0; next }
    inside && NF { reason = reason (reason == "" ? "" : " ") $0 }
' "$log"
