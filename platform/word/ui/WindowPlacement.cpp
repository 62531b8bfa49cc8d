/*
 * Stores the window geometry and each pane's size in an INI file, restoring the geometry when a
 * window is placed and saving it as each window closes. The most recently constructed instance is
 * the one current() returns, until that instance is destroyed.
 */
#include "platform/word/ui/WindowPlacement.h"

#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WordWindow.h"

#include <QDir>
#include <QStandardPaths>

namespace word::ui {

namespace {

WindowPlacement* currentPlacement = nullptr;

const QString kGeometryKey = QStringLiteral("Window/Geometry");

QString PaneKey(const QString& pane) { return QStringLiteral("Panes/") + pane; }

}  // namespace

WindowPlacement::WindowPlacement(const QString& fileName) : settings_(fileName, QSettings::IniFormat)
{
    // A later instance replaces this one as current.
    currentPlacement = this;
    // Remembered as it closes, while its geometry is still the one on screen.
    connect(&WindowList::instance(), &WindowList::windowClosing, this, &WindowPlacement::remember);
}

WindowPlacement::~WindowPlacement()
{
    // Only clears the pointer if no later instance has replaced this one.
    if (currentPlacement == this)
        currentPlacement = nullptr;
}

WindowPlacement* WindowPlacement::current() { return currentPlacement; }

QString WindowPlacement::defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tamblor/window.ini"));
}

void WindowPlacement::place(WordWindow* window)
{
    const QByteArray geometry = settings_.value(kGeometryKey).toByteArray();
    // Nothing saved yet leaves the window's own geometry as it is.
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry);
}

void WindowPlacement::remember(WordWindow* window)
{
    // A hidden window's geometry is not saved, so the last shown one stays stored.
    if (!window->isVisible())
        return;
    settings_.setValue(kGeometryKey, window->saveGeometry());
    // Writes the file at once rather than waiting for the settings object to flush.
    settings_.sync();
}

int WindowPlacement::paneExtent(const QString& pane, int fallback) const
{
    bool ok = false;
    const int extent = settings_.value(PaneKey(pane)).toInt(&ok);
    // A missing, non-numeric, zero or negative value gives the fallback instead.
    return ok && extent > 0 ? extent : fallback;
}

void WindowPlacement::rememberPaneExtent(const QString& pane, int extent) { settings_.setValue(PaneKey(pane), extent); }

}  // namespace word::ui
