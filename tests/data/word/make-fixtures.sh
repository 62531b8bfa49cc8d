#!/usr/bin/env bash
# Regenerates the files that another word processor wrote, from lo-sample.fodt, with LibreOffice
# and lo-review.fodt (notes, comments, tracked changes, lists, two sections), with LibreOffice (package
# libreoffice-writer-nogui). Run it from anywhere; it rewrites lo-sample.docx, .rtf and .txt and
# lo-review.docx and .rtf.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/lo-sample.fodt" "$here/lo-review.fodt" "$work/"
cd "$work"
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format' 'txt:Text (encoded):UTF8'; do
    HOME="$work/home" soffice --headless --convert-to "$target" lo-sample.fodt >/dev/null 2>&1
done
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format'; do
    HOME="$work/home" soffice --headless --convert-to "$target" lo-review.fodt >/dev/null 2>&1
done
cp lo-sample.docx lo-sample.rtf lo-sample.txt lo-review.docx lo-review.rtf "$here/"
