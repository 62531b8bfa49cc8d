#!/usr/bin/env bash
# Each folder includes only from the folders below it (docs/architecture.md): lists every include that
# points up, one line each, and fails when there is one.
set -u
cd "$(dirname "$0")/.."
status=0

# forbid FOLDER UPPER...: FOLDER must not include from any UPPER folder.
forbid() {
    local folder=$1
    shift
    local upper
    for upper in "$@"; do
        local hits
        hits=$(grep -rnE --include='*.h' --include='*.cpp' "^\s*#\s*include \"$upper/" "$folder")
        [ -z "$hits" ] && continue
        status=1
        while IFS= read -r hit; do
            echo "$folder/ includes from $upper/ (a folder above it): $hit"
        done <<<"$hits"
    done
}

forbid platform model host views app
forbid model host views app
forbid host views app
forbid views app

if [ $status -ne 0 ]; then
    echo "A unit above registers itself from its own file instead: a tab window with"
    echo "TZuTabWindowClassRegistrar (host/TabWindowClassesU.h), forms and hooks with TZuPartRegistrar"
    echo "(host/KestrovaPartsU.h)."
fi
exit $status
