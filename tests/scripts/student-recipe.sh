#!/usr/bin/env bash
# student-recipe.sh PROJECT FOLDER [DOC SECTION]: the README's recipe for a
# new operation (or that of DOC under the heading SECTION: its Portuguese
# twin), followed on a copy of the project in FOLDER as a student follows
# it: its code blocks put where it says, then its commands. The negative on key 3
# must pass its test, change the window when 3 is pressed, and be listed by
# --help and the Windows zip's README.txt. Then the slips the README warns
# of: a colour that wraps is reported with its line and value, and a test
# outside the fixture says to write TEST_F(Operations, ...).
set -u
project=$(cd "$1" && pwd) folder=$2 doc=${3:-README.md} section=${4:-## Adding an operation}
copy=$folder/quorvel
rm -rf "$folder"
mkdir -p "$copy"
log=$folder/log
failed=0
fail() { echo "FAILED: $*"; failed=1; }

cd "$project"
# The project as it ships: where git has it, its last commit, whatever the
# student has changed since; else the tree as it is (the Windows zip's
# source/).
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] && git rev-parse -q --verify HEAD >/dev/null; then
    git archive HEAD | (cd "$copy" && tar -xf -) || exit 1
else
    scripts/copy-project.sh "$copy"
fi
# The tools' words in English, whatever the developer's language, as the
# checks below read them; the skip's reason in the developer's.
users_lc_all=${LC_ALL-}
export LC_ALL=C.UTF-8
cd "$copy" || exit 1

# block N: the Nth fenced block of the recipe's section, from 0, as a
# student copies it: without the list's indent.
block() {
    awk -v want="$1" -v heading="$section" '
        /^## / { inside = ($0 == heading) }
        inside && /^ *```/ { if (open) { open = 0; n++ } else open = 1; next }
        inside && open && n == want { sub(/^   /, ""); print }' "$doc"
}
# A tree where the recipe was followed, or a commit of it, holds the names
# and keys the recipe adds, and the tests that came with them: the recipe
# cannot be followed on it again, and is not, saying which.
code=$(cat operations/*.cpp | grep -v '^[[:space:]]*//')
taken=
for at in 1 2 6 7; do
    for name in $(block $at | sed -n 's/^[A-Za-z_][A-Za-z0-9_]*[[:space:]][[:space:]]*\([A-Za-z_][A-Za-z0-9_]*\).*/\1/p'); do
        printf '%s\n' "$code" | grep -qw "$name" && taken="$taken${taken:+, }$name"
    done
    for key in $(block $at | sed -n "s/^[[:space:]]*{[[:space:]]*'\\(.\\)'.*/\\1/p"); do
        printf '%s\n' "$code" | tr -d ' \t' | grep -qF "{'$key'," && taken="$taken${taken:+, }'$key'"
    done
done
if [ -n "$taken" ]; then
    cd "$project" || exit 1
    rm -rf "$folder"
    # In GoogleTest's words, which make test's list of skipped tests reads.
    echo "student-recipe.sh: Skipped"
    LC_ALL=$users_lc_all scripts/say.sh kSkipRecipesNamesTaken "$taken"
    echo "[  SKIPPED ]"
    exit 77
fi
operations=operations/ImageOperations.cpp
# follow FIRST PREFIX WHAT: the four blocks from the FIRST on, WHAT's
# operation, its row, its README line and its test, kept in the folder
# under PREFIX and put where the recipe says: the operation above the table
# of keys, the row as the table's last, the README line after the row of 2
# in the table of keys of the recipe's own README (the Portuguese twin has
# one of its own), the test at the end of the test file, below its line
# "} // namespace".
follow() {
    local at=$1 prefix=$2 what=$3 part
    for part in operation row readme-row test; do
        block "$at" >"$folder/$prefix$part"
        [ -s "$folder/$prefix$part" ] || { echo "the README's recipe has no block for $what's $part"; exit 1; }
        at=$((at + 1))
    done
    awk -v operation="$folder/${prefix}operation" -v row="$folder/${prefix}row" '
        /^\/\/ The keys of the operations/ { while ((getline line < operation) > 0) print line; print "" }
        /^const OperationKey kOperationKeys\[\] = \{/ { table = 1 }
        table && /^};/ { while ((getline line < row) > 0) print line; table = 0 }
        { print }' "$operations" >"$folder/edited" && mv "$folder/edited" "$operations"
    awk -v row="$folder/${prefix}readme-row" '{ print } /^\| `2` \|/ { while ((getline line < row) > 0) print line }' \
        "$doc" >"$folder/edited" && mv "$folder/edited" "$doc"
    # At the file's end, below the line the README names.
    grep -qx '} // namespace' tests/operations/ImageOperationsTest.cpp ||
        { echo "tests/operations/ImageOperationsTest.cpp has no line \"} // namespace\", as the README says"; exit 1; }
    cat "$folder/${prefix}test" >>tests/operations/ImageOperationsTest.cpp
}
# The negative, in four steps; then the operation with a setting, its code,
# rows, README lines and test as the blocks after the recipe's commands.
follow 1 "" "the negative"
grep -q 'ConvertToNegative' "$folder/operation" || { echo "the README's first step is not the negative"; exit 1; }
follow 6 setting- "the operation with a setting"
grep -q 'RaiseThreshold' "$folder/setting-operation" || { echo "the README's operation with a setting is not there"; exit 1; }
grep -q "ConvertToNegative()" "$operations" && grep -q "'3', ConvertToNegative" "$operations" &&
    grep -q "'+', RaiseThreshold" "$operations" && grep -q '^| `3` |' "$doc" && grep -q '^| `+` |' "$doc" ||
    { echo "the recipe's blocks found no place to go"; exit 1; }

# The student's commands, as the README gives them, in a make of its own.
student_make() {
    env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS QUORVEL_SKIP_DEPS=1 make "$@" >"$log" 2>&1
}
for name in Negative:NegativeTurnsEachColourOver Threshold:PlusAndMinusMoveTheThreshold; do
    if student_make test-one TEST="${name%%:*}" && grep -q "${name#*:}" "$log" && grep -q '100% tests passed' "$log"; then
        echo "make test-one TEST=${name%%:*}: the new test passes"
    else
        tail -n 40 "$log"
        fail "make test-one TEST=${name%%:*}"
    fi
done
# A Mac has no make screenshot, which refuses there: the viewer is make build's.
if [ "$(uname -s)" = Darwin ]; then
    student_make build || { tail -n 20 "$log"; fail "make build"; }
elif student_make screenshot KEYS=3 && ! grep -q 'changed nothing' "$log" &&
    ! cmp -s build/screenshot-before.png build/screenshot-after.png; then
    echo "make screenshot KEYS=3: the key changed the window"
else
    tail -n 20 "$log"
    fail "make screenshot KEYS=3"
fi
# The row's help, and its Portuguese where it gives one.
help=$(tr -d '\n' <"$folder/row" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
portuguese=$(tr -d '\n' <"$folder/row" | sed -n 's/^[^"]*"[^"]*"[^"]*"\([^"]*\)".*/\1/p')
if LC_ALL=C.UTF-8 build/quorvel --help | grep -q "^  3  *$help\$" &&
    LC_ALL=pt_BR.UTF-8 build/quorvel --help | grep -q "^  3  *${portuguese:-$help}\$"; then
    echo "--help lists 3, in English and in Portuguese"
else
    fail "--help does not list 3 with \"$help\" (and \"$portuguese\")"
fi
if cmake --build build --target make_windows_readme >"$log" 2>&1 &&
    build/tools/make_windows_readme en 1.0 packaging/windows/README.txt.in "$folder/README.txt" &&
    grep -q "^  3  *$help$(printf '\r')\$" "$folder/README.txt"; then
    echo "the Windows README.txt lists 3"
else
    fail "the Windows README.txt does not list 3"
fi

# edit SCRIPT FILE: sed's in-place edit, which GNU and BSD sed spell apart.
edit() { sed "$1" "$2" >"$folder/edited" && mv "$folder/edited" "$2"; }

# A colour that wraps is reported with its line and value: 200 + 100 in the
# test's own pixel; then r + 50, with another operation's tests named, which
# the check of every key on every value catches whatever the name.
negative='255 - r, 255 - g, 255 - b'
for slip in 'r + 100, g + 100, b + 100|Negative|of value 300 .* changed the value to 44' \
    'r + 50, g + 50, b + 50|BlackAndWhite|of value [0-9]* .* changed the value to [0-9]*'; do
    IFS='|' read -r expression name value <<<"$slip"
    edit "s/$negative/$expression/" "$operations"
    if ! student_make test-one TEST="$name" &&
        grep -q "ImageOperations.cpp:[0-9]*:[0-9]*: runtime error: implicit conversion from type 'int' $value" "$log"; then
        echo "a colour that wraps ($expression), make test-one TEST=$name: reported with its line and value"
    else
        tail -n 40 "$log"
        fail "$expression was not reported by make test-one TEST=$name"
    fi
    edit "s/$expression/$negative/" "$operations"
done

# A test outside the fixture, in the sanitizer build and in the plain one.
printf '\nTEST(Slip, OutsideTheFixture)\n{\n    ConvertBlackAndWhite();\n}\n' >>tests/operations/ImageOperationsTest.cpp
if ! student_make test-one TEST=Slip && grep -q 'TEST_F(Operations, OutsideTheFixture)' "$log" &&
    grep -q 'ImageOperations.cpp:[0-9]' "$log"; then
    echo "a test outside the fixture, sanitized: says TEST_F, and names the line"
else
    tail -n 40 "$log"
    fail "a test outside the fixture, sanitized"
fi
if cmake --build build --target operations_tests >"$log" 2>&1 &&
    ! (build/tests/operations_tests --gtest_filter='Slip.*' >"$log" 2>&1; exit $?) 2>/dev/null &&
    grep -q 'TEST_F(Operations, OutsideTheFixture)' "$log"; then
    echo "a test outside the fixture, plain: says TEST_F"
else
    tail -n 40 "$log"
    fail "a test outside the fixture, plain"
fi

cd / && [ $failed -eq 0 ] && rm -rf "$folder"
exit $failed
