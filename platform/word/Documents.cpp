#include "platform/word/Documents.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileCodec.h"
#include "platform/word/FileNotices.h"
#include "platform/word/OleError.h"

#include <QFileInfo>

namespace word {
namespace {

// The save format a file read by the codec is in: the one whose extension the file has, else the
// codec's first.
int FormatOfFile(const FileCodec& codec, const QString& path)
{
    const int byExtension = SaveFormatOfExtension(QFileInfo(path).suffix());
    if (codec.saveFormats().contains(byExtension))
        return byExtension;
    return codec.saveFormats().value(0, FormatXmlDocument);
}

}  // namespace

int Documents::count()
{
    app_->enter("Documents.count");
    return int(app_->documents_.size());
}

DocumentPtr Documents::item(int index)
{
    app_->enter("Documents.item");
    CheckIndex(index, app_->documents_.size());
    return app_->documents_[index - 1];
}

DocumentPtr Documents::add(bool visible, int documentType)
{
    app_->enter("Documents.add");
    if (documentType != 0)
        throw OleError(OleError::BadParameter, QStringLiteral("Only blank documents can be added."));
    auto doc = Document::create(*app_, DocumentContent(), app_->nextUntitledName(), -1, true);
    return app_->addDocument(doc, visible);
}

DocumentPtr Documents::open(const QString& fileName, const OpenOptions& options)
{
    app_->enter("Documents.open");
    const QString path = DocumentPath(fileName);
    for (const DocumentPtr& doc : app_->documents_)
        if (!doc->untitled_ && doc->fullName_ == path)
            return doc;
    const FileCodec* codec = nullptr;
    DocumentContent content = ReadDocumentFile(path, &codec);
    const FileNotice notice = NoticeOf(content);
    auto doc = Document::create(*app_, std::move(content), path, FormatOfFile(*codec, path), false);
    // A file no codec writes (a database) is never written over by a save under its own name.
    doc->readOnly_ = options.readOnly || codec->saveFormats().isEmpty();
    app_->addDocument(doc, options.visible);
    FileNoticeHold::Tell(notice, path);
    emit app_->documentOpen(doc);
    return doc;
}

}  // namespace word
