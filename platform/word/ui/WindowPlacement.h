#pragma once
// Remembers for the user where the word-processor windows were and how wide their panes: the last
// closed window's size, position and maximised state, and each pane's width (or height), given back
// to the next window and pane that open. Kept in "tamblor/window.ini" under the user's configuration
// folder ($XDG_CONFIG_HOME). Nothing is remembered until the program installs one.
#include <QObject>
#include <QSettings>

namespace word::ui {

class WordWindow;

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Installs itself as the current one for its lifetime.
    explicit WindowPlacement(const QString& fileName = defaultFileName());
    ~WindowPlacement() override;
    static WindowPlacement* current();
    static QString defaultFileName();

    // A new window takes the remembered placement before it is first shown.
    void place(WordWindow* window);
    // The pane's remembered extent, or fallback when none is.
    int paneExtent(const QString& pane, int fallback) const;
    void rememberPaneExtent(const QString& pane, int extent);

private:
    void remember(WordWindow* window);

    mutable QSettings settings_;
};

}  // namespace word::ui
