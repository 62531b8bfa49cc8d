#!/usr/bin/env bash
# Checks every C and C++ source and header of the tree against .clang-format (Debian's clang-format,
# installed by scripts/setup-deps.sh); lists each file that differs and fails when there is one.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)

# The tracked files when this is a checkout, else every file outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
        \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0)
fi

[ ${#files[@]} -eq 0 ] && exit 0
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${TAMBLOR_JOBS:-3}" clang-format --style=file "${mode[@]}"
