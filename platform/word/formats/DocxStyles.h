#pragma once
// The styles part of a .docx (word/styles.xml) and the document's style list.
#include "platform/word/DocumentContent.h"

#include <QByteArray>
#include <QHash>

#include <pugixml.hpp>

namespace word::formats::docx {

// The identifier each style is stored under: its own id, else one made from its name; unique.
QHash<QString, QString> StyleIds(const QList<StyleDefinition>& styles);  // name (lower case) -> id

QByteArray WriteStyles(const QList<StyleDefinition>& styles, const QHash<QString, QString>& ids);

struct ReadStylesResult {
    QList<StyleDefinition> styles;
    QHash<QString, QString> namesById;  // a file's style id -> the name the style now has
    QTextCharFormat charDefaults;       // the file's character defaults under every style
};
// Built-in styles get this program's names (those in knownStyles with the same built-in number);
// the file's default paragraph style becomes Normal.
ReadStylesResult ReadStyles(const pugi::xml_document& part, const QList<StyleDefinition>& knownStyles);

}  // namespace word::formats::docx
