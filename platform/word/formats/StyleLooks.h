#pragma once
// The look each style gives (its own formatting over what it is based on), worked out once per
// style: a writer asking for every style's look, or for a style's look at every run, stays linear
// in the number of styles however deep they are based on one another.
#include "platform/word/DocumentContent.h"

#include <QHash>

namespace word::formats {

class StyleLooks {
public:
    explicit StyleLooks(const QList<StyleDefinition>& styles);
    // As ResolvedCharFormat and ResolvedBlockFormat give them; empty for an unknown name.
    QTextCharFormat charFormat(const QString& name);
    QTextBlockFormat blockFormat(const QString& name);

private:
    struct Look {
        QTextCharFormat chars;
        QTextBlockFormat block;
    };
    const Look& look(int index);
    int indexOf(const QString& name) const;

    const QList<StyleDefinition>& styles_;
    QHash<QString, int> byName_;  // lower-case name -> the first style of that name
    QHash<int, Look> looks_;
};

}  // namespace word::formats
