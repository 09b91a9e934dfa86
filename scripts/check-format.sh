#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or fuzz/ differs from what clang-format makes of
# it with the tree's .clang-format, naming each such file with the number of lines that would
# change. With --fix the files are rewritten in place instead.
# Usage: scripts/check-format.sh [--fix] [ROOT]   (ROOT: the source tree, by default this checkout)
# CLANG_FORMAT names the program (default clang-format); its major version should be the one
# the layout was tuned with (14), as other versions break some lines differently.
set -euo pipefail
fix=false
if [ "${1:-}" = "--fix" ]; then
    fix=true
    shift
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format not found (apt-get install clang-format)" >&2
    exit 2
fi
if [ ! -f .clang-format ]; then
    echo "check-format: no .clang-format in $(pwd)" >&2
    exit 2
fi

files=0
lines=0
while IFS= read -r -d '' file; do
    if $fix; then
        "$format" --style=file -i "$file"
        continue
    fi
    # Lines removed plus lines added, as diff counts them.
    changed=$("$format" --style=file "$file" | diff "$file" - | grep -c '^[<>]' || true)
    if [ "$changed" -gt 0 ]; then
        echo "check-format: $file: $changed lines differ from clang-format" >&2
        files=$((files + 1))
        lines=$((lines + changed))
    fi
done < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -type f -print0 2>/dev/null | sort -z)

if [ "$files" -gt 0 ]; then
    echo "check-format: $files files, $lines lines differ ($("$format" --version | head -1));" \
        "scripts/check-format.sh --fix rewrites them" >&2
    exit 1
fi
exit 0
