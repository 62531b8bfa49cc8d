#pragma once
// Assembles the parts of a .docx being written: the main document part and the parts it refers
// to (styles, settings, headers and footers, pictures, links, custom XML), with their
// relationships and content types.
#include "platform/word/formats/OpcContentTypes.h"
#include "platform/word/formats/OpcRelationships.h"
#include "platform/word/formats/ZipPackage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace word::formats::docx {

class DocxPackageWriter {
public:
    DocxPackageWriter();

    // Each returns the relationship id by which the main document part refers to the part.
    QString addPicture(const QByteArray& bytes);
    QString addLink(const QString& address);
    QString addHeaderFooter(bool header, const QByteArray& xml);
    void addDocumentPart(const char* relType, const QString& fileName, const QString& contentType,
                         const QByteArray& xml);
    // A part of notes, comments, a header or a footer: it refers to pictures and links by the main
    // part's ids.
    void addStoryPart(const char* relType, const QString& fileName, const QString& contentType, const QByteArray& xml);
    void addBibliography(const QByteArray& item, const QByteArray& itemProperties);
    void addPackagePart(const char* relType, const QString& partName, const QString& contentType,
                        const QByteArray& xml);

    // The whole package with the given main document part.
    QByteArray finish(const QByteArray& documentXml);

private:
    ZipWriter zip_;
    ContentTypes types_;
    Relationships packageRels_;
    Relationships documentRels_;
    QHash<QByteArray, QString> pictureIds_;  // same bytes, same part
    QHash<QString, QString> linkIds_;
    int headers_ = 0, footers_ = 0;
    QStringList storyParts_;
};

}  // namespace word::formats::docx
