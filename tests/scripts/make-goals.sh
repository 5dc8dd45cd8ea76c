#!/bin/sh
# make-goals.sh PROJECT FOLDER: the steps make test, make test-one, make
# class and make sheet run, and what make clean removes, on a copy of the
# Makefile and its scripts in FOLDER. A stand-in cmake says what it is asked
# and builds nothing, and so does a stand-in quorvel-class; ctest is
# CMake's own, in build folders of a small project whose tests stand for the
# real ones.
project=${1:?usage: make-goals.sh PROJECT FOLDER} folder=${2:?usage: make-goals.sh PROJECT FOLDER}
ctest=$(command -v ctest) cmake=$(command -v cmake)
rm -rf "$folder"
copy=$folder/parent/quorvel
mkdir -p "$copy/viewer" "$copy/tests/support" "$copy/cmake" "$folder/bin"
cp -R "$project/Makefile" "$project/CMakePresets.json" "$project/scripts" "$copy/"
cp "$project/viewer/Sentences.tsv" "$copy/viewer/"
cp "$project/tests/support/TestSentences.tsv" "$copy/tests/support/"
cp "$project/cmake/Sentences.cmake" "$copy/cmake/"
cat >"$copy/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.20)
project(goals NONE)
enable_testing()
foreach(name Operations.EveryKeysOperationRunsOnTheEagleAndOnEveryValue Keys.EscapeEnds Viewer.OpensAWindow)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E true)
endforeach()
set_tests_properties(Viewer.OpensAWindow PROPERTIES LABELS x11)
EOF
for build in build build-classic build-asan; do
    "$cmake" -S "$copy" -B "$copy/$build" >/dev/null || exit 1
done
log=$folder/calls
# say.sh's question of the language goes to the real one.
printf '#!/bin/sh\n[ "$1" = -P ] && exec "%s" "$@"\necho "cmake $*" >>"%s"\n' "$cmake" "$log" >"$folder/bin/cmake"
printf '#!/bin/sh\necho "ctest $*" >>"%s"\nexec "%s" "$@"\n' "$log" "$ctest" >"$folder/bin/ctest"
# Each of its words in brackets, so that a name split or expanded shows.
mkdir -p "$copy/build-asan/class"
printf '#!/bin/sh\nprintf quorvel-class >>"%s"\nprintf " [%%s]" "$@" >>"%s"\necho >>"%s"\n' "$log" "$log" "$log" \
    >"$copy/build-asan/class/quorvel-class"
chmod +x "$folder/bin/cmake" "$folder/bin/ctest" "$copy/build-asan/class/quorvel-class"

failed=0
# goal STATUS MAKE-ARGUMENTS...: make ends with STATUS (2 where a recipe
# fails), its output in $out, the stand-ins' calls in $calls.
goal() {
    want=$1
    shift
    : >"$log"
    out=$(cd "$copy" && env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS -u LC_MESSAGES -u LANG LC_ALL=C QUORVEL_SKIP_DEPS=1 \
        PATH="$folder/bin:$PATH" make -s "$@" 2>&1)
    status=$?
    calls=$(cat "$log")
    if [ $status -ne "$want" ]; then
        printf 'FAILED: make %s ended with %s, not %s:\n%s\n' "$*" $status "$want" "$out"
        failed=1
    fi
}
# called WHAT EXPECTED: the stand-ins were called so, in this order.
called() {
    if [ "$calls" != "$2" ]; then
        printf 'FAILED: %s called\n%s\ninstead of\n%s\n' "$1" "$calls" "$2"
        failed=1
    fi
}
# says WHAT TEXT: make's output holds TEXT.
says() {
    case $out in
    *"$2"*) ;;
    *) printf 'FAILED: %s said\n%s\nwithout: %s\n' "$1" "$out" "$2"; failed=1 ;;
    esac
}

every='^Operations\.EveryKeysOperationRunsOnTheEagleAndOnEveryValue$'
# Both phases, the every-value test first, and on Linux the classic-GLUT half.
classic='cmake --preset classic-glut
cmake --build --preset classic-glut
ctest --preset classic-glut
'
[ "$(uname -s)" = Darwin ] && classic=
goal 0 test
called "make test" "cmake --preset asan
cmake --build --preset asan --target operations_tests
ctest --preset asan -R $every
cmake --preset test
cmake --build --preset test
ctest --preset test
${classic}cmake --preset asan
cmake --build --preset asan
ctest --preset asan"

# test-one builds every program, since its tests may be any of the build's.
goal 0 test-one TEST=EscapeEnds
called "make test-one TEST=EscapeEnds" "cmake --preset asan
cmake --build --preset asan
ctest --test-dir build-asan -N -R EscapeEnds
ctest --preset asan -R (EscapeEnds)|$every"
# A name no test holds runs nothing; a pattern ctest cannot read is named.
goal 2 test-one TEST=Misspelt
says "make test-one TEST=Misspelt" \
    "make test-one: no test's name holds that TEST; ctest --test-dir build-asan -N lists them"
case $calls in *"--preset asan -R"*) echo "FAILED: make test-one TEST=Misspelt ran tests"; failed=1 ;; esac
goal 2 test-one 'TEST=('
says "make test-one TEST=(" "RegularExpression::compile(): Unmatched parentheses.
make test-one: TEST=( is not a regular expression that ctest can read (its words above)"

# make class and make sheet build the tool in the sanitizer build and run
# it, the names given reaching it as they are, each one word: a space, an
# apostrophe, a $ and a make function in them.
tool='cmake --preset asan
cmake --build --preset asan --target quorvel-class'
odd="$folder/it's \$HOME \$(shell echo x) turma.zip"
goal 0 class JOBS=3 CLASS="$odd"
called "make class CLASS=$odd" "$tool
quorvel-class [--jobs] [3] [--class] [$odd] [--out] [build/class]"
goal 0 class JOBS=3 CLASS=turma REFERENCE="$odd" PICTURES='my pictures' KEYS='t + +, comma'
called "make class with REFERENCE, PICTURES and KEYS" "$tool
quorvel-class [--jobs] [3] [--pictures] [my pictures] [--keys] [t + +, comma] [--class] [turma] [--reference] \
[$odd] [--out] [build/class]"
goal 2 class
says "make class without CLASS" "make class: name the students' work, a zip or a folder, for example: \
make class CLASS=~/Downloads/submissions.zip"
case $calls in *quorvel-class*) echo "FAILED: make class without CLASS ran the tool"; failed=1 ;; esac
goal 0 sheet JOBS=3
called "make sheet" "$tool
quorvel-class [--jobs] [3] [--sheet] [--class] [.] [--out] [build/sheet]"

# make clean removes the build folders it made and nothing else: not a
# folder whose name is BUILD's first word, nor BUILD itself where CMake did
# not make it for this project.
mkdir -p "$folder/x/victim" "$folder/x/victim builds" "$copy/mine"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$copy" >"$folder/x/victim builds/CMakeCache.txt"
goal 0 clean BUILD="$folder/x/victim builds"
[ -d "$folder/x/victim" ] || { echo "FAILED: make clean BUILD='$folder/x/victim builds' removed victim"; failed=1; }
[ ! -e "$folder/x/victim builds" ] || { echo "FAILED: make clean BUILD='$folder/x/victim builds' left it"; failed=1; }
for build in .. mine; do
    goal 2 clean BUILD="$build"
    says "make clean BUILD=$build" "make clean: BUILD=$build is not a build folder that CMake made for this project"
done
[ -d "$copy/mine" ] || { echo "FAILED: make clean BUILD=mine removed it"; failed=1; }
goal 0 clean
for build in build build-asan build-classic; do
    [ ! -e "$copy/$build" ] || { echo "FAILED: make clean left $build"; failed=1; }
done

[ $failed -eq 0 ] && rm -rf "$folder" && echo "make test, test-one, class, sheet and clean run their steps"
exit $failed
