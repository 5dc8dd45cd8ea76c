#!/usr/bin/env bash
# mac-userland-test.sh KIT FOLDER: the make goals a Mac student uses, on a
# copy of the project in FOLDER, under KIT: a stand-in for a stock macOS
# userland on Linux (Apple's bash 3.2 and make 3.81, BSD options, no nproc,
# timeout or apt-get, a localedef that cannot make glibc's locales), whose
# run script makes its bin/ the whole PATH. Each goal must do what it does
# on a Mac, with no shell or make error on the way: the goals that only
# Linux has refuse in one line, as does a Mac without the Command Line
# Tools, whose /usr/bin/c++ is there all the same. What the kit cannot
# change stays Linux's: CMake, the compiler, the libraries and the X server
# that the window tests start by its path.
set -euo pipefail
kit_source=${1:?usage: mac-userland-test.sh KIT FOLDER}
folder=${2:?usage: mac-userland-test.sh KIT FOLDER}
if [ ! -x "$kit_source/run" ] || [ ! -x "$kit_source/self-test" ]; then
    echo "mac-userland-test.sh: '$kit_source' is not the kit: it has no run and self-test scripts" >&2
    exit 2
fi
project=$(pwd)
rm -rf "$folder"
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

# The kit, copied. A copy made by a tool that keeps no symbolic links holds,
# in each link's place, a file that is not executable and whose one line is
# the link's target: those are made links again.
kit=$folder/kit
cp -R "$kit_source" "$kit"
chmod -R u+w "$kit"
for file in "$kit"/bin/* "$kit"/libexec/*; do
    [ -f "$file" ] && [ ! -L "$file" ] && [ ! -x "$file" ] || continue
    [ "$(wc -l <"$file")" -le 1 ] || continue
    target=$(cat "$file")
    case "$target" in */*) ;; *) continue ;; esac
    case "$target" in *[[:space:]]*) continue ;; esac
    rm "$file"
    ln -s "$target" "$file"
done
if ! "$kit/self-test" >"$folder/self-test.log" 2>&1; then
    cat "$folder/self-test.log"
    echo "mac-userland-test.sh: the kit's self-test failed, so it does not stand in for a Mac here" >&2
    exit 1
fi
echo "the kit's self-test passed: $(tail -n 1 "$folder/self-test.log")"

copy=$folder/quorvel
scripts/copy-project.sh "$copy"
cd "$copy"

failed=0
log=$folder/log
# mac GOAL...: make GOAL... under the kit, its output kept in the log. What
# a Mac's shell or make says when a script or the Makefile uses something
# it lacks fails the goal, whatever its status.
mac() {
    echo
    echo "== under a Mac's userland: make $*"
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u MAKEFLAGS -u MAKELEVEL -u MFLAGS "$kit/run" make "$@" >"$log" 2>&1
    status=$?
    set -e
    if grep -E 'command not found|unbound variable|syntax error|bad substitution|macos-shell: |(illegal|invalid|unrecognized) option|missing separator|No rule to make target' "$log"; then
        echo "FAILED: make $* met a shell or make error (above), with status $status"
        failed=1
        status=-1
    fi
}
# passes WHAT: the goal ended well; else its log's end is shown.
passes() {
    if [ "$status" -eq 0 ]; then
        echo "$1"
    else
        tail -n 60 "$log"
        [ "$status" -eq -1 ] || echo "FAILED: make ended with status $status"
        failed=1
    fi
}

mac test
passes "make test passed: $(grep -c '^Skipped ' "$log" || true) tests skipped with their reasons"
grep '^Skipped ' "$log" || true
# The sanitizer phase's heading is a Mac's, which has no X-server tests to
# leave out and no leak report.
if grep -qx -e '== make test, 2 of 2: the tests again under AddressSanitizer and UBSan' \
    -e '== make test, 2 de 2: os testes de novo com o AddressSanitizer e o UBSan' "$log" &&
    ! grep -q 'X server: the GL driver\|servidor X: as alocações' "$log"; then
    echo "make test's second phase was headed in a Mac's words"
else
    grep '^== make test' "$log" || true
    echo "FAILED: make test's second phase was not headed in a Mac's words"
    failed=1
fi

mac test-one TEST=BlackAndWhite
passes "make test-one TEST=BlackAndWhite passed"

# A class of two (one right, one whose brighten wraps) beside the fixtures'
# reference, and the student's own sheet: each goal writes its page, and
# the marks reach the CSV.
class=$folder/turma
for student in "right:Ana Lima" "wraps:Bruno Costa"; do
    mkdir -p "$class/${student#*:}"
    cp "tests/class/fixtures/${student%%:*}/ImageOperations.cpp" "$class/${student#*:}/"
done
# wrote GOAL OUT MARK: the goal passed, wrote OUT's page, and its CSV has MARK.
wrote() {
    if [ "$status" -eq 0 ] && [ -f "$2/index.html" ] && grep -q ",$3," "$2/class.csv" 2>/dev/null; then
        echo "make $1 wrote $2/index.html, and its CSV marks $3"
    else
        tail -n 60 "$log"
        echo "FAILED: make $1 ended with status $status, without $2/index.html or a mark $3 in its CSV"
        failed=1
    fi
}
mac class CLASS="$class" REFERENCE=tests/class/fixtures/reference
wrote class build/class wrapped
mac sheet
wrote sheet build/sheet ran

# With no display the viewer, started at once as on a Mac, is the one that
# says so: the Makefile and the run script reached it.
mac run
if [ "$status" -ne -1 ] && grep -q 'failed to open display' "$log"; then
    echo "make run built the viewer and started it (which, with no X display here, could not open its window)"
else
    tail -n 30 "$log"
    echo "FAILED: make run did not reach the viewer"
    failed=1
fi

mac clean
passes "make clean passed"
for built in build build-asan; do
    [ ! -e "$built" ] || { echo "FAILED: make clean left $built"; failed=1; }
done

# refuses GOAL LINE: make GOAL failed, having said LINE and nothing else
# but make's own line for the goal that stopped.
refuses() {
    LC_ALL=C mac "$1"
    [ "$status" -ne -1 ] || return 0
    others=$(grep -vxF "$2" "$log" | grep -vx 'make: \*\*\* \[[a-z-]*\] Error [0-9]*' || true)
    if [ "$status" -ne 0 ] && grep -qxF "$2" "$log" && [ -z "$others" ]; then
        echo "make $1 refused in one line: $2"
    else
        cat "$log"
        echo "FAILED: make $1 ended with status $status, not refused in the one line: $2"
        failed=1
    fi
}
refuses screenshot "make screenshot runs on Linux only: it drives the viewer in a virtual X server, which macOS \
lacks; use make run and press the keys in its window"
refuses bench "make bench runs on Linux only: its start-up benchmark drives the viewer in an X server, which macOS \
lacks; run it on a Linux machine (docs/speed.md)"
refuses fuzz "make fuzz runs on Linux only: Apple's clang has no libFuzzer; run it on a Linux machine (docs/fuzzing.md)"

# Without the Command Line Tools, /usr/bin/c++ is still there, and
# xcode-select -p fails as it does on such a Mac.
mv "$kit/bin/xcode-select" "$kit/xcode-select.kept"
cat >"$kit/bin/xcode-select" <<'XCODE'
#!/bin/sh
echo 'xcode-select: error: unable to get active developer directory, use `sudo xcode-select --switch path/to/Xcode.app` to toggle between command line tools and Xcode installation' >&2
exit 2
XCODE
chmod +x "$kit/bin/xcode-select"
refuses build "install-deps.sh: Apple's Command Line Tools, the compiler, are not installed (xcode-select -p finds \
none): run xcode-select --install, then make again"
rm "$kit/bin/xcode-select"
mv "$kit/xcode-select.kept" "$kit/bin/xcode-select"

cd "$project"
[ $failed -eq 0 ] && rm -rf "$folder"
exit $failed
