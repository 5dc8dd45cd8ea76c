#!/bin/sh
# make-picture.sh PROJECT FOLDER: make run hands PICTURE to the viewer as one
# argument after "--", and make screenshot to the screenshot tool as its last
# argument, whatever it holds, and KEYS, when given, as the keys to press. Both are stand-ins in FOLDER that print their
# arguments, and the build steps before them are skipped (-o).
project=$1 folder=$2
mkdir -p "$folder/tools/screenshot"
for fake in "$folder/quorvel" "$folder/tools/screenshot/screenshot"; do
    printf '#!/bin/sh\nprintf "[%%s]\\n" "$@"\n' >"$fake"
    chmod +x "$fake"
done
failed=0
# check TARGET SKIPPED PICTURE EXPECTED [KEYS]
check() {
    target=$1 skipped=$2 picture=$3 expected=$4 keys=${5:-}
    out=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS -u QUORVEL_PICTURE -u QUORVEL_KEYS DISPLAY=:0 \
        make -s -C "$project" -o "$skipped" "$target" BUILD="$folder" "PICTURE=$picture" "KEYS=$keys" 2>&1)
    if [ "$out" != "$expected" ]; then
        echo "make $target PICTURE=$picture KEYS=$keys gave:"
        echo "$out"
        failed=1
    fi
}
for picture in "/home/me/my pictures/a.bmp" "it's.bmp" 'say "cheese".bmp' '$HOME/x.bmp' '$(shell id).bmp' \
    '`id`.bmp' '-x.bmp'; do
    check run build "$picture" "$(printf '[--]\n[%s]' "$picture")"
    check screenshot screenshot-tools "$picture" \
        "$(printf '[%s]\n[%s]\n[%s]\n[%s]' "$folder/quorvel" "$folder/screenshot-before.png" \
            "$folder/screenshot-after.png" "$picture")"
done
check run build "" "[]" # no argument at all
# make expands none of them, nor hands them on to be expanded: the commands
# in these names never run.
ran=$folder/ran
picture="\$(shell touch $ran-picture).bmp"
check run build "$picture" "$(printf '[--]\n[%s]' "$picture")" "\$(shell touch $ran-keys)"
check screenshot screenshot-tools "" "$(printf '[--keys]\n[%s]\n[%s]\n[%s]\n[%s]' "\$(shell touch $ran-keys)" \
    "$folder/quorvel" "$folder/screenshot-before.png" "$folder/screenshot-after.png")" "\$(shell touch $ran-keys)"
for name in picture keys; do
    [ ! -e "$ran-$name" ] || { echo "make ran the command in a name given as ${name}"; failed=1; }
done
# Nor does the builds' own make, which cmake starts: it would expand the
# names as it handed them on to its commands. And it does not get the
# Makefile's own folder, which a copy of the project built by make of its
# own would take for its own. A stand-in cmake starts a make that says what
# its commands are given.
mkdir -p "$folder/bin"
printf 'all:\n\t@echo "[$$BUILD]"\n' >"$folder/sub.mk"
printf '#!/bin/sh\nexec make -s -f "%s/sub.mk"\n' "$folder" >"$folder/bin/cmake"
chmod +x "$folder/bin/cmake"
out=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS -u QUORVEL_PICTURE PATH="$folder/bin:$PATH" QUORVEL_SKIP_DEPS=1 \
    make -s -C "$project" build BUILD="$folder" "PICTURE=\$(shell touch $ran-build)" 2>&1)
if [ "$out" != "$(printf '[]\n[]')" ]; then
    echo "make build, its cmake's make gave:"
    echo "$out"
    failed=1
fi
[ ! -e "$ran-build" ] || { echo "the builds' own make ran the command in a name given as picture"; failed=1; }
# make screenshot KEYS=... presses those keys instead of 2.
check screenshot screenshot-tools "" "$(printf '[--keys]\n[3 Up]\n[%s]\n[%s]\n[%s]' "$folder/quorvel" \
    "$folder/screenshot-before.png" "$folder/screenshot-after.png")" "3 Up"
rm -rf "$folder"
exit $failed
