#!/usr/bin/env bash
# Installs what is missing, builds everything, registers the add-in with the word processor and starts
# it (arguments are passed on: files to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -f build/lib/kestrova.so ]; then
    build/bin/tamblor --register build/lib/kestrova.so
fi
exec build/bin/tamblor "$@"
