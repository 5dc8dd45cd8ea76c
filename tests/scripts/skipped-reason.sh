#!/bin/sh
# skipped-reason.sh REPORT_SKIPPED IMAGE_TESTS FOLDER: a skipped test's
# reason, as GoogleTest prints it, reaches the report after ctest.
report=$1 tests=$2 folder=$3
mkdir -p "$folder/Testing/Temporary"
log=$folder/Testing/Temporary/LastTest.log
{
    echo "1/1 Testing: BmpSuite.EveryFileHasItsRecordedOutcome"
    env -u QUORVEL_BMPSUITE "$tests" --gtest_filter=BmpSuite.EveryFileHasItsRecordedOutcome
    echo "<end of output>"
} >"$log" 2>&1
out=$(bash "$report" "$folder")
rm -rf "$folder"
echo "$out"
[ "$out" = "Skipped BmpSuite.EveryFileHasItsRecordedOutcome: QUORVEL_BMPSUITE is not set: no BMP Suite folder to check the reader against; CI sets it, and QUORVEL_BMPSUITE=path/to/bmpsuite make test runs it" ]
