#pragma once
// The texts (QTextDocuments) a content is made of belong, as Qt objects, to the thread that made
// them. A file read on a thread of its own collects every text made while it reads and hands them to
// the thread that takes the content, which lays them out and edits them.
#include <QPointer>
#include <QTextDocument>

#include <vector>

class QThread;

namespace word {

// Every text of a content is made here.
QTextDocument* NewContentText();

// Collects the texts made on this thread while it lives.
class ContentTextsMadeHere {
public:
    ContentTextsMadeHere();
    ~ContentTextsMadeHere();
    ContentTextsMadeHere(const ContentTextsMadeHere&) = delete;
    ContentTextsMadeHere& operator=(const ContentTextsMadeHere&) = delete;

    // Hands the texts still alive to Thread; called on this thread.
    void handTo(QThread* thread);

private:
    friend QTextDocument* NewContentText();
    std::vector<QPointer<QTextDocument>> texts_;
    ContentTextsMadeHere* outer_;
};

}  // namespace word
