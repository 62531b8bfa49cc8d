#pragma once
// What a writer without a mouse needs of a menu or a dialog: every entry and button has an
// accelerator letter, and no two different ones share a letter (the same entry shown in two forms,
// one at a time, may keep its letter).
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace testutil {

// The accelerator letter of a text ("&Open" gives 'o'), or a null character.
inline QChar AcceleratorOf(const QString& text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    const QRegularExpressionMatch m = mnemonic.match(text);
    return m.hasMatch() ? m.captured(1).at(0).toLower() : QChar();
}

// The faults of a set of captions, each prefixed with where: captions without an accelerator, and
// letters that two different captions share.
inline QStringList AcceleratorFaults(const QString& where, const QStringList& captions)
{
    QStringList faults;
    std::map<QChar, QStringList> letters;
    for (const QString& caption : captions) {
        const QChar letter = AcceleratorOf(caption);
        if (letter.isNull())
            faults << where + ": no accelerator in \"" + caption + "\"";
        else if (!letters[letter].contains(caption))
            letters[letter] << caption;
    }
    for (const auto& [letter, texts] : letters)
        if (texts.size() > 1)
            faults << where + ": \"" + texts.join("\" and \"") + "\" share " + letter;
    return faults;
}

// A menu's entries, shown or not. In a list of names (the writer's labels, statuses, tags or tabs,
// the file types) the entries that carry their item in the action's data need no letter; the list's
// commands do.
inline QStringList MenuAcceleratorFaults(const QMenu& menu, bool listOfNames = false)
{
    QStringList captions;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && !action->text().isEmpty() && !(listOfNames && action->data().isValid()))
            captions << action->text().section(u'\t', 0, 0);
    const QString where = menu.objectName().isEmpty() ? menu.title() : menu.objectName();
    return AcceleratorFaults(where, captions);
}

// A dialog's buttons that show a caption (check and radio buttons too), shown now or later.
inline QStringList DialogAcceleratorFaults(const QWidget& dialog)
{
    QStringList captions;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        const bool iconOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
        const QString text = button->text();
        const bool wordless = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (iconOnly || wordless)  // a picture, or "..." beside the box it fills
            continue;
        captions << text;
    }
    return AcceleratorFaults(dialog.objectName(), captions);
}

}  // namespace testutil
