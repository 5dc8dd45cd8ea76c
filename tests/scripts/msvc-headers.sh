#!/bin/sh
# msvc-headers.sh BUILD PROJECT: every file of the project that the Windows
# build in BUILD compiles (its compile_commands.json) compiles again, with
# its own command, against QUORVEL_MSVC_HEADERS, a stand-in for where the
# Windows SDK's headers differ from MinGW's (its README says how): no error
# (Visual Studio's C2144, C2589), and no warning that the same command
# without the stand-in does not give (its C4996, C4005).
build=${1:?usage: msvc-headers.sh BUILD PROJECT} project=${2:?usage: msvc-headers.sh BUILD PROJECT}
kit=${QUORVEL_MSVC_HEADERS:-}
if [ -z "$kit" ]; then
    # In GoogleTest's words, which make test's list of skipped tests reads.
    echo "msvc-headers.sh: Skipped"
    "$project/scripts/say.sh" kSkipNoMsvcHeaders
    echo "[  SKIPPED ]"
    exit 77
fi
[ -f "$kit/prelude.h" ] || { echo "QUORVEL_MSVC_HEADERS is $kit, which has no prelude.h"; exit 1; }
kit=$(cd "$kit" && pwd) || exit 2
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "$build has no compile_commands.json: configure it as a MinGW build"; exit 1; }
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT

# Each entry's folder, file and command, a tab between them, as CMake writes
# them: a member a line, with \" and \\ the only escapes.
awk '
    function member(line) {
        sub(/^[ \t]*"[a-z]+": "/, "", line); sub(/",?[ \t]*$/, "", line)
        gsub(/\\\\/, "\001", line); gsub(/\\"/, "\"", line); gsub(/\001/, "\\", line)
        return line
    }
    /^[ \t]*"directory": / { folder = member($0) }
    /^[ \t]*"command": / { command = member($0) }
    /^[ \t]*"file": / { printf "%s\t%s\t%s\n", folder, member($0), command }
' "$commands" >"$out/entries"

failed=0 checked=0
tab=$(printf '\t')
while IFS=$tab read -r folder file command; do
    # The project's own files; not GoogleTest's, which vcpkg builds apart,
    # nor what the build generates.
    case $file in "$build"/*) continue ;; "$project"/*.cpp) ;; *) continue ;; esac
    checked=$((checked + 1))
    compiler=${command%% *} arguments=${command#* }
    # The stand-in before anything else; Visual Studio has no variable-length arrays.
    if ! (cd "$folder" && eval "\"\$compiler\" -I\"\$kit/include\" -include \"\$kit/prelude.h\" -Werror=vla $arguments \
            -fsyntax-only") >"$out/kit" 2>&1; then
        echo "${file#"$project"/} does not compile with the Windows SDK's headers:"
        cat "$out/kit"
        failed=1
        continue
    fi
    grep -q 'warning:' "$out/kit" || continue
    (cd "$folder" && eval "\"\$compiler\" $arguments -fsyntax-only") >"$out/plain" 2>&1
    # The stand-in's own headers are no part of the program.
    grep 'warning:' "$out/kit" | grep -v "^$kit/" | sort -u >"$out/kit-warnings"
    grep 'warning:' "$out/plain" | sort -u >"$out/plain-warnings"
    if [ -n "$(comm -23 "$out/kit-warnings" "$out/plain-warnings")" ]; then
        echo "${file#"$project"/} warns with the Windows SDK's headers, as Visual Studio's Error List would:"
        cat "$out/kit"
        failed=1
    fi
done <"$out/entries"
if [ $checked -eq 0 ]; then
    echo "$commands names no file of $project: nothing was checked"
    exit 1
fi
echo "$checked files of the Windows build compiled against the Windows SDK's headers' differences"
exit $failed
