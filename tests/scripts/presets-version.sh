#!/bin/sh
# presets-version.sh PROJECT: the presets are in a schema version that
# Visual Studio 2022 reads, 2 to 5 as Microsoft documents it (17.5.1 refused
# a version 6 file, showing no preset at all); version 5 has no workflow
# presets, whose steps the Makefile spells out instead.
cd "${1:?usage: presets-version.sh PROJECT}" || exit 2
failed=0
for file in CMakePresets.json; do
    version=$(sed -n 's/^ *"version": *\([0-9][0-9]*\) *,.*/\1/p' "$file" | head -n 1)
    case $version in
    2 | 3 | 4 | 5) echo "$file: version $version" ;;
    *) echo "FAILED: $file is in version ${version:-(none found)}; Visual Studio 2022 reads 2 to 5"; failed=1 ;;
    esac
    if grep -q '"workflowPresets"' "$file"; then
        echo "FAILED: $file has workflow presets, which need version 6"
        failed=1
    fi
done
exit $failed
