// Database files (SQLite) are no documents: one is opened as an empty, read-only document without
// reading a byte of it, so that an add-in that owns such files (a project file) can take it over,
// and nothing the word processor does can write a document over the database.
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

namespace word::formats {

namespace {

class DatabaseFileCodec : public FileCodec {
public:
    QString name() const override { return QStringLiteral("Database"); }
    QStringList extensions() const override { return {}; }
    QList<int> saveFormats() const override { return {}; }
    bool canRead() const override { return true; }
    int recognition(const QString&, const QByteArray& head) const override
    {
        static const QByteArray signature("SQLite format 3\0", 16);
        return head.startsWith(signature) ? 2 : 0;
    }
    void read(const QString&, DocumentContent&) const override {}
    void write(const DocumentContent&, const QString& path, int) const override
    {
        throw OleError(OleError::CannotSave, QStringLiteral("%1 is a database, not a document.").arg(path));
    }
};

const bool registered = RegisterCodec(std::make_unique<DatabaseFileCodec>());

}  // namespace

}  // namespace word::formats
