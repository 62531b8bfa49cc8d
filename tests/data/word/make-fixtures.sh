#!/usr/bin/env bash
# Regenerates the files that another word processor wrote, from lo-sample.fodt, with LibreOffice
# and lo-review.fodt (notes, comments, tracked changes, lists, two sections) and lo-levels.fodt (a
# tracked formatting change, a multilevel list), with LibreOffice (package libreoffice-writer-nogui,
# 7.4). Run it from anywhere; it rewrites lo-sample.docx, .rtf and .txt, lo-review.docx and .rtf and
# lo-levels.docx and .rtf.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/lo-sample.fodt" "$here/lo-review.fodt" "$here/lo-levels.fodt" "$work/"
cd "$work"
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format' 'txt:Text (encoded):UTF8'; do
    HOME="$work/home" soffice --headless --convert-to "$target" lo-sample.fodt >/dev/null 2>&1
done
for source in lo-review.fodt lo-levels.fodt; do
    for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format'; do
        HOME="$work/home" soffice --headless --convert-to "$target" "$source" >/dev/null 2>&1
    done
done
cp lo-sample.docx lo-sample.rtf lo-sample.txt lo-review.docx lo-review.rtf lo-levels.docx lo-levels.rtf "$here/"
