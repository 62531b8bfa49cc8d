#pragma once
// A format this program writes for other programs and never opens (web pages, PDF).
#include "platform/word/FileCodec.h"

#include <functional>

namespace word::formats {

class SaveOnlyCodec : public FileCodec {
public:
    using Writer = std::function<QByteArray(const DocumentContent&)>;
    SaveOnlyCodec(QString name, QStringList extensions, int saveFormat, Writer writer);

    QString name() const override { return name_; }
    QStringList extensions() const override { return extensions_; }
    QList<int> saveFormats() const override { return {saveFormat_}; }
    bool canRead() const override { return false; }
    int recognition(const QString&, const QByteArray&) const override { return 0; }
    // Fails: nothing reads the format.
    void read(const QString& path, DocumentContent& content) const override;
    void write(const DocumentContent& content, const QString& path, int saveFormat) const override;

private:
    QString name_;
    QStringList extensions_;
    int saveFormat_;
    Writer writer_;
};

}  // namespace word::formats
