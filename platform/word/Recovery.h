#pragma once
// Recovery copies. While a document has changes that are not saved, a copy of it is written every
// half minute into a folder of the program's own (never beside the document or into it), so that a
// crash loses at most that much typing. A copy is written whole under a temporary name, synced and
// renamed over the last one (a power cut leaves one whole copy or the other); it goes when its
// document is saved or closed, and all of them when the program ends normally. Each running program
// keeps its copies in a session folder of its own, locked while it runs, so the next start takes only
// what a dead program left and offers it back.
#include "platform/word/Application.h"

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace word {

struct RecoveryCopy {
    QString file;    // the copy itself, a .docx
    QString name;    // the document's name when the copy was written
    QString tag;     // what its owner tagged the document with; empty for an ordinary document
    QDateTime kept;  // when the copy was written
};

class Recovery : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 30000;

    // The program's keeper of recovery copies.
    static Recovery& instance();

    // Starts keeping copies of the application's documents in a new session folder under root.
    void start(Application& app, const QString& root);
    // The normal end: every copy of this session goes, with its folder.
    void stop();
    // Tags a document (an add-in's marks which of its own documents the text belongs to); its copies
    // carry the tag. An empty tag takes it away.
    void setTag(const DocumentPtr& doc, const QString& tag);
    // Writes the copies of changed documents and removes those of saved ones (the timer's work).
    void keepNow();
    QString sessionFolder() const { return session_; }

    // The copies left under root by programs that are no longer running, oldest first.
    static QList<RecoveryCopy> leftOver(const QString& root);
    // Removes a copy; its session folder goes with its last copy.
    static void discard(const RecoveryCopy& copy);

    // Who takes back the copies of tagged documents: true when the copy was dealt with (it is then
    // removed); false leaves it to be offered as an ordinary document.
    using Handler = std::function<bool(const RecoveryCopy&)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // At start: each copy left by a crash is offered back, a tagged one first to the handler; any other
    // opens as a new document, not yet saved, when the user wants it; a refused one is removed.
    void offerLeftOvers(Application& app, const QString& root);

private:
    Recovery() = default;
    struct Kept {
        std::weak_ptr<Document> doc;
        QString id;  // the copy's file name without extension
        QString tag;
        bool written = false;
    };
    Kept& keptOf(const DocumentPtr& doc);
    void write(const DocumentPtr& doc, Kept& kept);
    void remove(Kept& kept);
    void forget(Document* doc);

    Application* app_ = nullptr;
    QString session_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    QHash<Document*, Kept> kept_;
    Handler handler_;
};

}  // namespace word
