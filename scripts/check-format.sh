#!/usr/bin/env bash
# check-format.sh: every C++ file git tracks is laid out as clang-format
# lays it out by .clang-format, but the student's own (the operations and
# their tests' file), whose layout is the student's. CI runs it with
# Debian's clang-format; make test never does.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format.sh: no clang-format on this machine" >&2; exit 2; }
git ls-files -z '*.cpp' '*.h' ':!:operations/' ':!:tests/operations/ImageOperationsTest.cpp' |
    xargs -0 clang-format --dry-run --Werror
echo "check-format.sh: $(git ls-files '*.cpp' '*.h' ':!:operations/' ':!:tests/operations/ImageOperationsTest.cpp' | wc -l | tr -d ' ') files as clang-format $(clang-format --version | sed 's/.*version \([0-9.]*\).*/\1/') lays them out"
