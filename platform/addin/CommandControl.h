#pragma once
// A button of a ribbon tab or an item of a command bar: caption, icon, shortcut text, group start,
// visibility, enabled state and a click handler. Each window shows it through an action of its own,
// kept in step with the control.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace adx {

class AddinModule;

class CommandControl : public QObject {
    Q_OBJECT
public:
    CommandControl(QObject* parent, AddinModule* module, const QString& caption);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Shown beside the caption in menus; the keys themselves are handled by shortcuts.
    QString shortcutText() const { return shortcutText_; }
    void setShortcutText(const QString& text);
    // A freedesktop icon name; a ribbon shows the icon with the caption as its tooltip.
    QString iconName() const { return iconName_; }
    void setIconName(const QString& name);
    bool beginGroup() const { return beginGroup_; }
    void setBeginGroup(bool on) { beginGroup_ = on; }
    bool isVisible() const { return visible_; }
    void setVisible(bool on);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> onClick;

    // A new action for one window, owned by owner and kept in step with the control.
    QAction* makeAction(QObject* owner);
    // What a click does: the handler, through the module's error funnel.
    void click();

private:
    void sync();

    AddinModule* module_;
    QString caption_;
    QString shortcutText_;
    QString iconName_;
    bool beginGroup_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    QList<QPointer<QAction>> actions_;
};

// A titled row of controls: a ribbon group or a command-bar popup.
class CommandGroup : public QObject {
    Q_OBJECT
public:
    CommandGroup(QObject* parent, AddinModule* module, const QString& caption);
    QString caption() const { return caption_; }
    CommandControl* addButton(const QString& caption, const QString& shortcutText = QString(), bool beginGroup = false);
    const QList<CommandControl*>& buttons() const { return buttons_; }
    // Adds an action per control to the menu, a separator before each group start but the menu's
    // first item; returns what it added.
    QList<QAction*> addTo(QMenu* menu) const;

private:
    AddinModule* module_;
    QString caption_;
    QList<CommandControl*> buttons_;
};

}  // namespace adx
