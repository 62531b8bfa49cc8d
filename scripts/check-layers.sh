#!/usr/bin/env bash
# Each folder includes only from the folders below it (docs/architecture.md), and model/ holds no
# widgets: lists every include that points up or reaches Qt Widgets from model/, one line each, and
# fails when there is one.
set -u
cd "$(dirname "$0")/.."
status=0
pointsUp=0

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
        pointsUp=1
        while IFS= read -r hit; do
            echo "$folder/ includes from $upper/ (a folder above it): $hit"
        done <<<"$hits"
    done
}

# The headers of the Qt Widgets module, as installed (with a fallback of its best-known ones).
widgets_headers() {
    local dir
    for dir in "${QT_WIDGETS_INCLUDE_DIR:-}" /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
        if [ -n "$dir" ] && [ -d "$dir" ]; then
            ls "$dir"
            return
        fi
    done
    printf '%s\n' QWidget QApplication QLabel QStyle QDialog QMainWindow QLayout QBoxLayout QHBoxLayout \
        QVBoxLayout QPushButton QLineEdit QTextEdit QTreeView QMenu QScrollArea QMessageBox QFileDialog
}

# no_widgets FOLDER: FOLDER must not include any header of Qt Widgets.
no_widgets() {
    local folder=$1
    local -A widgets=()
    local name
    while IFS= read -r name; do
        widgets[$name]=1
    done < <(widgets_headers)
    local hit header
    while IFS= read -r hit; do
        [ -z "$hit" ] && continue
        header=$(sed -E 's/^[^<]*<([^>]*)>.*$/\1/' <<<"$hit")
        if [[ $header == QtWidgets || $header == QtWidgets/* || -n ${widgets[$header]:-} ]]; then
            status=1
            echo "$folder/ includes a Qt Widgets header (widgets live in host/, views/ or platform/): $hit"
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*<' "$folder")
}

forbid platform model host views app
forbid model host views app
forbid host views app
forbid views app
no_widgets model

if [ $pointsUp -ne 0 ]; then
    echo "A unit above registers itself from its own file instead: a tab window with"
    echo "TZuTabWindowClassRegistrar (host/TabWindowClassesU.h), forms and hooks with TZuPartRegistrar"
    echo "(host/KestrovaPartsU.h)."
fi
exit $status
