#!/usr/bin/env bash
# Regenerates the files that another word processor wrote, with LibreOffice (package
# libreoffice-writer-nogui, 7.4), from hand-written flat sources: lo-sample.fodt, lo-review.fodt
# (notes, comments, tracked changes, lists, two sections), lo-levels.fodt (a tracked formatting
# change, a multilevel list) and lo-kept.fodt (fields in the text and a "Page N of M" footer, a
# formatted header, a text box, a shape and a picture, right-to-left text, merged and nested cells,
# hidden text, a bookmark with a link to it, paragraph borders and shading, bullets of other glyphs)
# and lo-looks.fodt (table lines, shading and widths, raised text, a fixed date, lists counting on,
# a described picture, a footnote; lo-looks-nopicture.docx lacks the picture's part).
# Run it from anywhere; it rewrites lo-sample.docx, .rtf and .txt and the .docx and .rtf of the
# others. lo-kept's DATE field shows the day it ran.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/lo-sample.fodt" "$here/lo-review.fodt" "$here/lo-levels.fodt" "$here/lo-kept.fodt" "$work/"
cp "$here/lo-looks.fodt" "$work/"
cd "$work"
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format' 'txt:Text (encoded):UTF8'; do
    HOME="$work/home" soffice --headless --convert-to "$target" lo-sample.fodt >/dev/null 2>&1
done
for source in lo-review.fodt lo-levels.fodt lo-kept.fodt lo-looks.fodt; do
    for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format'; do
        HOME="$work/home" soffice --headless --convert-to "$target" "$source" >/dev/null 2>&1
    done
done
cp lo-sample.docx lo-sample.rtf lo-sample.txt lo-review.docx lo-review.rtf lo-levels.docx lo-levels.rtf \
    lo-kept.docx lo-kept.rtf "$here/"
cp lo-looks.docx lo-looks.rtf "$here/"
# The same file without its picture's part, as a damaged copy would come.
cp lo-looks.docx "$here/lo-looks-nopicture.docx"
zip -q -d "$here/lo-looks-nopicture.docx" 'word/media/*'
