/*
 * Keeps crash copies of unsaved documents and gives back the ones a dead program left. start makes
 * a folder named by a fresh UUID under root and locks it with a lock file beside it; the timer
 * then calls keepNow. For each open document keepNow either writes a copy through write or drops
 * it through remove, keyed by one Kept entry per Document pointer. A document's closing and
 * modificationChanged signals also drop its copy. On the next start, leftOver, offerLeftOvers and
 * discard work on the sibling folders whose lock can be taken.
 */
#include "platform/word/Recovery.h"

#include "platform/vcl/DurableFile.h"
#include "platform/vcl/Ui.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextDocument>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace word {

namespace {

const QString CopyExt = QStringLiteral(".docx");
const QString InfoExt = QStringLiteral(".json");
const QString PartExt = QStringLiteral(".part");  // a copy being written, as earlier versions named it

QString LockName(const QString& session) { return session + QStringLiteral(".lock"); }
// Swaps the copy's extension for the description's by cutting CopyExt's length: "s/ab.docx" gives
// "s/ab.json". The name must end in CopyExt.
QString InfoName(const QString& copy) { return copy.left(copy.size() - CopyExt.size()) + InfoExt; }

// The lock of a session folder; taken only when no running program holds it.
bool SessionIsOver(const QString& session)
{
    QLockFile lock(LockName(session));
    lock.setStaleLockTime(0);  // stale only when its program is gone, however long it ran
    // The lock is tried without waiting and given back at once, so the scan never holds another
    // session's lock.
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

bool WriteInfo(const RecoveryCopy& copy)
{
    const QJsonObject info{{QStringLiteral("name"), copy.name},
                           {QStringLiteral("tag"), copy.tag},
                           {QStringLiteral("kept"), copy.kept.toString(Qt::ISODateWithMs)}};
    QString error;
    // The error text is dropped; only success or failure is reported.
    return vcl::WriteFileDurably(InfoName(copy.file), QJsonDocument(info).toJson(), error);
}

// A copy as its description tells it; a copy whose description was never written is still offered,
// under its file's name and time.
RecoveryCopy ReadCopy(const QFileInfo& copyFile)
{
    // The defaults come from the file itself. An unreadable or unparsable description gives an
    // empty object, which leaves the defaults in place.
    RecoveryCopy copy{copyFile.absoluteFilePath(), copyFile.fileName(), QString(), copyFile.lastModified()};
    QFile file(InfoName(copy.file));
    if (!file.open(QIODevice::ReadOnly))
        return copy;
    const QJsonObject info = QJsonDocument::fromJson(file.readAll()).object();
    // A missing or non-string name keeps the file name; a missing tag stays empty.
    copy.name = info.value(QStringLiteral("name")).toString(copy.name);
    copy.tag = info.value(QStringLiteral("tag")).toString();
    const QDateTime kept = QDateTime::fromString(info.value(QStringLiteral("kept")).toString(), Qt::ISODateWithMs);
    if (kept.isValid())
        copy.kept = kept;
    return copy;
}

void Warn(const QString& what) { std::fprintf(stderr, "tamblor: recovery copy: %s\n", qPrintable(what)); }

}  // namespace

Recovery& Recovery::instance()
{
    // Created on first use and kept until the program exits.
    static Recovery recovery;
    return recovery;
}

void Recovery::start(Application& app, const QString& root)
{
    // A second start ends the running session first and removes its copies.
    stop();
    app_ = &app;
    const QString session = QDir(root).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto lock = std::make_unique<QLockFile>(LockName(session));
    lock->setStaleLockTime(0);
    // On failure session_ stays empty and the timer never starts, so keepNow does nothing and no
    // copies are kept.
    if (!QDir().mkpath(session) || !lock->tryLock(0)) {
        Warn(QStringLiteral("cannot keep copies in %1").arg(session));
        return;
    }
    session_ = session;
    lock_ = std::move(lock);
    timer_.setInterval(IntervalMs);
    // stop does not disconnect the timer, so UniqueConnection keeps a repeated start from running
    // keepNow twice per tick.
    connect(&timer_, &QTimer::timeout, this, &Recovery::keepNow, Qt::UniqueConnection);
    timer_.start();
}

void Recovery::stop()
{
    timer_.stop();
    for (Kept& kept : kept_)
        remove(kept);
    kept_.clear();
    // The folder is removed while the lock is still held, so a scanning program never takes a
    // half-removed session for an ended one.
    if (!session_.isEmpty())
        QDir(session_).removeRecursively();
    session_.clear();
    lock_.reset();  // unlocks and removes the lock file
    app_ = nullptr;
}

void Recovery::setTag(const DocumentPtr& doc, const QString& tag)
{
    if (doc)
        keptOf(doc).tag = tag;
}

void Recovery::keepNow()
{
    if (!app_ || session_.isEmpty())
        return;
    Documents documents = app_->documents();
    const int count = documents.count();
    // Documents are numbered from 1. An OleError for one document is logged, and the other
    // documents are still handled.
    for (int i = 1; i <= count; ++i) {
        const DocumentPtr doc = documents.item(i);
        Kept& kept = keptOf(doc);
        try {
            if (doc->saved())
                remove(kept);
            else
                write(doc, kept);
        } catch (const OleError& e) {
            Warn(QString::fromUtf8(e.what()));
        }
    }
}

Recovery::Kept& Recovery::keptOf(const DocumentPtr& doc)
{
    Document* raw = doc.get();
    auto it = kept_.find(raw);
    // An entry whose document has expired belonged to an earlier Document at the same address. It
    // is replaced by a fresh entry with a new id.
    if (it != kept_.end() && !it->doc.expired())
        return *it;
    Kept kept;
    kept.doc = doc;
    kept.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The lambdas capture only the raw pointer, so no connection keeps the document alive.
    connect(raw, &Document::closing, this, [this, raw] { forget(raw); });
    // A save (or an undo back to the saved text) makes the copy needless at once.
    connect(doc->textDocument(), &QTextDocument::modificationChanged, this, [this, raw](bool modified) {
        auto found = kept_.find(raw);
        if (!modified && found != kept_.end())
            remove(*found);
    });
    // insert overwrites an expired entry stored under the same key.
    return *kept_.insert(raw, kept);
}

void Recovery::write(const DocumentPtr& doc, Kept& kept)
{
    const QString copy = QDir(session_).filePath(kept.id + CopyExt);
    const QString name = doc->name();
    // Written whole, synced, and renamed over the last copy, as any save: a crash or a power cut at any
    // moment leaves one complete copy or the other.
    WriteDocumentFile(doc->data(), copy, FormatXmlDocument);
    // Set only after WriteDocumentFile returns; if that call throws, written keeps its previous
    // value.
    kept.written = true;
    // A copy whose description could not be written is still kept; ReadCopy then falls back to the
    // file's own name and time.
    if (!WriteInfo({copy, name, kept.tag, QDateTime::currentDateTime()}))
        Warn(QStringLiteral("cannot describe %1").arg(copy));
}

void Recovery::remove(Kept& kept)
{
    // Nothing is removed for an entry that was never written, or when no session is running.
    if (!kept.written || session_.isEmpty())
        return;
    const QString copy = QDir(session_).filePath(kept.id + CopyExt);
    QFile::remove(copy);
    QFile::remove(InfoName(copy));
    kept.written = false;
}

void Recovery::forget(Document* doc)
{
    auto it = kept_.find(doc);
    if (it == kept_.end())
        return;
    remove(*it);
    kept_.erase(it);
}

QList<RecoveryCopy> Recovery::leftOver(const QString& root)
{
    QList<RecoveryCopy> copies;
    const QFileInfoList sessions = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& session : sessions) {
        const QString folder = session.absoluteFilePath();
        // This program's own folder is skipped, and so is any folder whose lock a live program
        // holds. Lock files sit beside the folders and are not directories, so the listing passes
        // over them.
        if (folder == instance().session_ || !SessionIsOver(folder))
            continue;
        QDir dir(folder);
        // A copy a crash cut short (written under a name of its own); the one before it is whole.
        for (const QString& part :
             dir.entryList({QLatin1Char('*') + PartExt, QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden))
            dir.remove(part);
        const QFileInfoList files = dir.entryInfoList({QLatin1Char('*') + CopyExt}, QDir::Files);
        for (const QFileInfo& file : files)
            copies.append(ReadCopy(file));
        // A folder left with no copies is removed at once.
        if (files.isEmpty())
            dir.removeRecursively();
    }
    // kept falls back to the file time when a description lacks one, so every copy has a time to
    // sort by.
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.kept < b.kept; });
    return copies;
}

void Recovery::discard(const RecoveryCopy& copy)
{
    QFile::remove(copy.file);
    QFile::remove(InfoName(copy.file));
    QDir folder = QFileInfo(copy.file).absoluteDir();
    // The lock file sits beside the folder, at the folder path plus ".lock", so it has to be
    // removed separately.
    if (folder.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty()) {
        const QString path = folder.absolutePath();
        folder.removeRecursively();
        QFile::remove(LockName(path));
    }
}

void Recovery::offerLeftOvers(Application& app, const QString& root)
{
    for (const RecoveryCopy& copy : leftOver(root)) {
        // A tagged copy goes to the handler only when one is set; if the handler declines, the
        // copy is offered like any other.
        if (!copy.tag.isEmpty() && handler_ && handler_(copy)) {
            discard(copy);
            continue;
        }
        const QString question = tr("%1 was not closed properly. A recovery copy of \"%2\" was kept at %3.\nOpen it?")
                                     .arg(vcl::ApplicationTitle(), copy.name,
                                          QLocale().toString(copy.kept, QLocale::ShortFormat));
        if (!vcl::GetUi().askYesNo(question)) {
            discard(copy);
            continue;
        }
        try {
            const DocumentPtr doc = app.documents().add();
            Range content = doc->content();
            // If this throws, the new document stays open and the copy is not discarded.
            content.insertFile(copy.file);
            keepNow();  // kept again before the old copy goes
            discard(copy);
        } catch (const OleError& e) {
            vcl::GetUi().showError(QString::fromUtf8(e.what()));  // the copy stays for the next start
        }
    }
}

}  // namespace word
