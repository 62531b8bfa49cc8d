#pragma once
// The bibliography sources kept in a document, each as the XML of its source element.
#include <QString>

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class Source {
public:
    Source(DocumentPtr doc, const QString& xml) : doc_(std::move(doc)), xml_(xml) {}
    QString xml();
    QString tag();
    // Word's Delete.
    void remove();

private:
    void enter(const char* operation);
    DocumentPtr doc_;
    QString xml_;
};

class Sources {
public:
    explicit Sources(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    Source item(int index);
    // Adds a source from its XML (a b:Source element with a b:Tag); a source with the same tag is
    // replaced. OleError(BadParameter) for XML that is not such an element.
    void add(const QString& xml);

private:
    DocumentPtr doc_;
};

class Bibliography {
public:
    explicit Bibliography(DocumentPtr doc) : doc_(std::move(doc)) {}
    Sources sources() { return Sources(doc_); }

private:
    DocumentPtr doc_;
};

}  // namespace word
