#pragma once
// The built-in document properties, by BuiltInProperty index (1..30) or by name. The stored ones
// (title, author, dates ...) come from the file; the statistics are computed (TextStatistics.h).
#include <QString>
#include <QVariant>

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class DocumentProperty {
public:
    DocumentProperty(DocumentPtr doc, int index) : doc_(std::move(doc)), index_(index) {}
    QString name();
    QVariant value();
    // Only the stored properties can be set; the statistics are read-only (OleError).
    void setValue(const QVariant& value);

private:
    DocumentPtr doc_;
    int index_;
};

class BuiltInDocumentProperties {
public:
    explicit BuiltInDocumentProperties(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    DocumentProperty item(int index);
    DocumentProperty item(const QString& name);

private:
    DocumentPtr doc_;
};

}  // namespace word
