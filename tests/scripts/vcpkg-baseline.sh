#!/bin/sh
# vcpkg-baseline.sh PROJECT: vcpkg.json's builtin-baseline is a release of
# vcpkg's master branch, a commit every clone of vcpkg has (a commit of
# some other branch stops Visual Studio at the manifest), and the versions
# the Windows guides (docs/windows.md, docs/pt-BR/windows.md) give for it
# are the ones that release gives. The releases come from
# QUORVEL_VCPKG_RELEASES, a table with a line per release: tag, commit,
# then the freeglut, gtest, libpng and zlib versions (version#port-version),
# tab-separated, # for comments.
cd "${1:?usage: vcpkg-baseline.sh PROJECT}" || exit 2
releases=${QUORVEL_VCPKG_RELEASES:-}
if [ -z "$releases" ]; then
    # In GoogleTest's words, which make test's list of skipped tests reads.
    echo "vcpkg-baseline.sh: Skipped"
    scripts/say.sh kSkipNoVcpkgReleases
    echo "[  SKIPPED ]"
    exit 77
fi
[ -f "$releases" ] || { echo "QUORVEL_VCPKG_RELEASES is $releases, which is not a file"; exit 1; }

baseline=$(sed -n 's/.*"builtin-baseline": *"\([0-9a-f]*\)".*/\1/p' vcpkg.json)
[ -n "$baseline" ] || { echo "vcpkg.json has no builtin-baseline"; exit 1; }
release=$(awk -F '\t' -v commit="$baseline" '!/^#/ && $2 == commit' "$releases")
if [ -z "$release" ]; then
    echo "vcpkg.json's builtin-baseline $baseline is none of the releases of vcpkg's master in $releases:"
    echo "make it one of them"
    exit 1
fi
tag=$(printf '%s\n' "$release" | cut -f 1)

failed=0
# Both guides give the versions; the English one names the commit too.
for doc in docs/windows.md docs/pt-BR/windows.md; do
    # The text as one line, its spaces single, since a sentence may be
    # wrapped anywhere and a list's lines are indented.
    text=$(tr '\n' ' ' <"$doc" | tr -s ' ')
    case $text in
    *"$tag"*) ;;
    *) echo "$doc does not name the baseline's release, $tag"; failed=1 ;;
    esac
    if [ "$doc" = docs/windows.md ]; then
        case $text in
        *"$baseline"*) ;;
        *) echo "$doc does not name the baseline, $baseline"; failed=1 ;;
        esac
    fi
    column=3
    for port in freeglut gtest libpng; do
        want=$(printf '%s\n' "$release" | cut -f $column)
        column=$((column + 1))
        said=$(printf '%s\n' "$text" | grep -o "$port [0-9][0-9.]*#[0-9]*" | sort -u)
        if [ -z "$said" ]; then
            echo "$doc gives no version of $port; release $tag has $want"
            failed=1
        elif [ "$said" != "$port $want" ]; then
            echo "$doc gives $(printf '%s\n' "$said" | tr '\n' ' ')where release $tag has $port $want"
            failed=1
        fi
    done
done
[ $failed -eq 0 ] && echo "the baseline is release $tag, with the versions the Windows guides give"
exit $failed
