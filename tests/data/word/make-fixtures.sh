#!/usr/bin/env bash
# Regenerates the files that another word processor wrote, with LibreOffice (package
# libreoffice-writer-nogui, 7.4), from hand-written flat sources: lo-sample.fodt, lo-review.fodt
# (notes, comments, tracked changes, lists, two sections), lo-levels.fodt (a tracked formatting
# change, a multilevel list) and lo-kept.fodt (fields in the text and a "Page N of M" footer, a
# formatted header, a text box, a shape and a picture, right-to-left text, merged and nested cells,
# hidden text, a bookmark with a link to it, paragraph borders and shading, bullets of other glyphs)
# and lo-looks.fodt (table lines, shading and widths, raised text, a fixed date, lists counting on,
# a described picture, a footnote; lo-looks-nopicture.docx lacks the picture's part).
# lo-scene.fodt (a scene break drawn as a line), lo-chapter.fodt (one with a shape) and lo-ruby.fodt
# (ruby text), lo-ruby-centred.fodt (centred ruby), lo-picture.fodt (a picture with a line and a shadow, a
# title and a description) and lo-tables.fodt (cells with margins, two tables adjacent) give .docx and
# .rtf; pandoc writes pandoc-scene.docx (a "* * *" scene break), pandoc-math.docx (equations),
# pandoc-equations.docx (fractions, sums, roots, scripts, matrices, delimiters), pandoc-footnote.docx (one
# footnote) and pandoc-pdf-figure.docx (a figure whose part is a PDF, not an image) from their .md, and
# LibreOffice rewrites pandoc-scene.docx as lo-rect-scene.docx and .rtf (the break as a thin rectangle).
# Run it from anywhere; it rewrites lo-sample.docx, .rtf and .txt and the .docx and .rtf of the
# others. lo-kept's DATE field shows the day it ran.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/lo-sample.fodt" "$here/lo-review.fodt" "$here/lo-levels.fodt" "$here/lo-kept.fodt" "$here/lo-scene.fodt" \
    "$here/lo-ruby.fodt" "$here/lo-chapter.fodt" "$here/pandoc-scene.md" "$here/pandoc-math.md" "$work/"
cp "$here/lo-looks.fodt" "$here/lo-ruby-centred.fodt" "$here/lo-picture.fodt" "$here/lo-tables.fodt" \
    "$here/pandoc-equations.md" "$here/pandoc-pdf-figure.md" "$here/pandoc-footnote.md" "$work/"
cd "$work"
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format' 'txt:Text (encoded):UTF8'; do
    HOME="$work/home" soffice --headless --convert-to "$target" lo-sample.fodt >/dev/null 2>&1
done
for source in lo-review.fodt lo-levels.fodt lo-kept.fodt lo-looks.fodt lo-scene.fodt lo-ruby.fodt lo-chapter.fodt \
    lo-ruby-centred.fodt lo-picture.fodt lo-tables.fodt; do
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
cp lo-scene.docx lo-scene.rtf lo-ruby.docx lo-ruby.rtf lo-chapter.docx "$here/"
cp lo-ruby-centred.rtf lo-picture.docx lo-picture.rtf lo-tables.docx lo-tables.rtf "$here/"
pandoc pandoc-scene.md -o "$here/pandoc-scene.docx"
pandoc pandoc-math.md -o "$here/pandoc-math.docx"
pandoc pandoc-equations.md -o "$here/pandoc-equations.docx"
pandoc pandoc-footnote.md -o "$here/pandoc-footnote.docx"
# A figure given as a PDF, which pandoc puts into the package as it is.
printf '%%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%%%EOF\n' >figure.pdf
pandoc pandoc-pdf-figure.md -o "$here/pandoc-pdf-figure.docx"
mkdir -p rect
for target in 'docx:MS Word 2007 XML' 'rtf:Rich Text Format'; do
    HOME="$work/home" soffice --headless --convert-to "$target" --outdir rect "$here/pandoc-scene.docx" >/dev/null 2>&1
done
cp rect/pandoc-scene.docx "$here/lo-rect-scene.docx"
cp rect/pandoc-scene.rtf "$here/lo-rect-scene.rtf"
