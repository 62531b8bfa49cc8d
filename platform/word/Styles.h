#pragma once
// The styles of a document, counted from 1 in their stored order; a negative index is a built-in
// style number (BuiltInStyle).
#include <QString>

#include <memory>

namespace word {

class Document;
struct StyleDefinition;
using DocumentPtr = std::shared_ptr<Document>;

class Style {
public:
    Style(DocumentPtr doc, const QString& name) : doc_(std::move(doc)), name_(name) {}
    QString nameLocal();
    int type();     // a StyleType value: 1 paragraph, 2 character, 3 table, 4 list
    int builtIn();  // a BuiltInStyle value, 0 for a style of the user's
    QString baseStyle();

private:
    const StyleDefinition& definition(const char* operation);
    DocumentPtr doc_;
    QString name_;
};

class Styles {
public:
    explicit Styles(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    Style item(int index);
    Style item(const QString& name);

private:
    DocumentPtr doc_;
};

}  // namespace word
