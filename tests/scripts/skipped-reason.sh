#!/bin/sh
# skipped-reason.sh REPORT_SKIPPED IMAGE_TESTS FOLDER: a skipped test's
# reason, as GoogleTest prints it, reaches the report after ctest, in the
# language of the one who runs them: English, and Portuguese (a locale's
# name that says UTF-8 is enough, installed or not).
report=$1 tests=$2 folder=$3
mkdir -p "$folder/Testing/Temporary"
log=$folder/Testing/Temporary/LastTest.log
failed=0
for case in "C.UTF-8|Skipped BmpSuite.EveryFileHasItsRecordedOutcome: QUORVEL_BMPSUITE is not set: no BMP Suite folder to check the reader against; CI sets it, and QUORVEL_BMPSUITE=path/to/bmpsuite make test runs it" \
    "pt_BR.UTF-8|Pulado BmpSuite.EveryFileHasItsRecordedOutcome: o QUORVEL_BMPSUITE não está definido: não há pasta da BMP Suite para conferir o leitor; a CI o define, e QUORVEL_BMPSUITE=caminho/da/bmpsuite make test roda este teste"; do
    locale=${case%%|*} expected=${case#*|}
    {
        echo "1/1 Testing: BmpSuite.EveryFileHasItsRecordedOutcome"
        env -u QUORVEL_BMPSUITE -u LC_MESSAGES -u LANG LC_ALL="$locale" "$tests" \
            --gtest_filter=BmpSuite.EveryFileHasItsRecordedOutcome
        echo "<end of output>"
    } >"$log" 2>&1
    out=$(env -u LC_MESSAGES -u LANG LC_ALL="$locale" bash "$report" "$folder")
    echo "$out"
    [ "$out" = "$expected" ] || { echo "FAILED: under LC_ALL=$locale, expected: $expected"; failed=1; }
done
rm -rf "$folder"
exit $failed
