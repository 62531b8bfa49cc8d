#include "platform/word/formats/StyleLooks.h"

#include <QSet>

#include <vector>

namespace word::formats {

StyleLooks::StyleLooks(const QList<StyleDefinition>& styles) : styles_(styles)
{
    for (int i = 0; i < styles.size(); ++i)
        byName_.insert(styles[i].name.toLower(), byName_.value(styles[i].name.toLower(), i));
}

int StyleLooks::indexOf(const QString& name) const { return byName_.value(name.toLower(), -1); }

QTextCharFormat StyleLooks::charFormat(const QString& name)
{
    const int index = indexOf(name);
    return index < 0 ? QTextCharFormat() : look(index).chars;
}

QTextBlockFormat StyleLooks::blockFormat(const QString& name)
{
    const int index = indexOf(name);
    return index < 0 ? QTextBlockFormat() : look(index).block;
}

const StyleLooks::Look& StyleLooks::look(int index)
{
    // Up the basedOn chain to a style already worked out (or its top), then down again.
    std::vector<int> path;
    QSet<int> onPath;
    int at = index;
    while (at >= 0 && !looks_.contains(at) && !onPath.contains(at)) {
        path.push_back(at);
        onPath.insert(at);
        at = indexOf(styles_[at].basedOn);
    }
    if (at >= 0 && onPath.contains(at)) {
        // Styles based on one another in a ring: each resolved as the chain it starts gives it.
        for (const int i : path)
            looks_.insert(
                i, Look{ResolvedCharFormat(styles_, styles_[i].name), ResolvedBlockFormat(styles_, styles_[i].name)});
        return looks_[index];
    }
    Look inherited = at >= 0 ? looks_.value(at) : Look{};
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        inherited.chars.merge(styles_[*it].charFormat);
        inherited.block.merge(styles_[*it].blockFormat);
        looks_.insert(*it, inherited);
    }
    return looks_[index];
}

}  // namespace word::formats
