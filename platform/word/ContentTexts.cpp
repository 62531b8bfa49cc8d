/*
 * Each thread keeps a pointer to its innermost live collector. Constructing a collector pushes it,
 * and destroying it restores the outer one. NewContentText records each new text with the current
 * collector through a QPointer, and handTo moves the texts still alive and forgets them all.
 */
#include "platform/word/ContentTexts.h"

namespace word {
namespace {

thread_local ContentTextsMadeHere* collecting = nullptr;

}  // namespace

QTextDocument* NewContentText()
{
    auto* text = new QTextDocument;
    if (collecting != nullptr)
        collecting->texts_.emplace_back(text);
    return text;
}

ContentTextsMadeHere::ContentTextsMadeHere() : outer_(collecting) { collecting = this; }

ContentTextsMadeHere::~ContentTextsMadeHere() { collecting = outer_; }

void ContentTextsMadeHere::handTo(QThread* thread)
{
    for (const QPointer<QTextDocument>& text : texts_)
        if (text)
            text->moveToThread(thread);
    texts_.clear();
}

}  // namespace word
