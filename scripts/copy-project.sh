#!/usr/bin/env bash
# Copies the project's own files (scripts/project-files.sh) into FOLDER,
# each in its own folder there, file by file: macOS's cp has no --parents.
# Usage: copy-project.sh FOLDER, run from the project's folder.
set -euo pipefail
folder=${1:?usage: copy-project.sh FOLDER}
scripts/project-files.sh | while IFS= read -r -d '' file; do
    mkdir -p "$folder/$(dirname "$file")"
    cp "$file" "$folder/$file"
done
