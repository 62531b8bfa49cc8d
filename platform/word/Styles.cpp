/*
 * Gives access to the document's styles through Style and Styles, which hold only the document
 * and, for Style, a style name. Every read calls enter with its operation name and then looks the
 * style up again in the document's current data. A Style whose name is no longer found raises
 * ObjectDeleted. Styles.item takes a position counted from 1, a negative built-in style number, or
 * a name.
 */
#include "platform/word/Styles.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"

namespace word {
const StyleDefinition& Style::definition(const char* operation)
{
    doc_->enter(operation);
    const StyleDefinition* style = FindStyle(doc_->data().styles, name_);
    if (!style)
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The style %1 no longer exists.").arg(name_));
    return *style;
}

QString Style::nameLocal() { return definition("Style.nameLocal").name; }

int Style::type() { return int(definition("Style.type").type); }

int Style::builtIn() { return definition("Style.builtIn").builtIn; }

QString Style::baseStyle() { return definition("Style.baseStyle").basedOn; }

int Styles::count()
{
    doc_->enter("Styles.count");
    return int(doc_->data().styles.size());
}

Style Styles::item(int index)
{
    doc_->enter("Styles.item");
    const QList<StyleDefinition>& styles = doc_->data().styles;
    if (index < 0) {
        const StyleDefinition* style = FindBuiltInStyle(styles, index);
        if (!style)
            ThrowNoSuchItem();
        return Style(doc_, style->name);
    }
    // Positive indexes count from 1, so index 3 reads styles[2]; index 0 falls here and raises
    // no-such-item.
    if (index < 1 || index > styles.size())
        ThrowNoSuchItem();
    return Style(doc_, styles[index - 1].name);
}

Style Styles::item(const QString& name)
{
    doc_->enter("Styles.item");
    const StyleDefinition* style = FindStyle(doc_->data().styles, name);
    if (!style)
        ThrowNoSuchItem();
    return Style(doc_, style->name);
}

}  // namespace word
