#pragma once
// A word-processing package opened for reading: its main document part, the parts related to a
// part, and their XML.
#include "platform/word/formats/OpcRelationships.h"
#include "platform/word/UnkeptContent.h"
#include "platform/word/formats/ZipPackage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace word::formats {

class OoxmlPackage {
public:
    // Throws OleError when the bytes are not a zip archive or hold no main document part.
    explicit OoxmlPackage(QByteArray bytes);

    QString mainPart() const { return mainPart_; }
    bool hasPart(const QString& partName) const { return zip_.contains(partName); }
    QByteArray part(const QString& partName) const { return zip_.read(partName); }
    // Throws OleError when the part is missing or not valid XML.
    pugi::xml_document xmlPart(const QString& partName) const;
    // The relationships of a part; empty when it has none.
    Relationships relationshipsOf(const QString& partName) const;
    // The part that the first relationship of the type points to from the source part; empty when none
    // (or, in a repaired package, when that part was lost, or when the package lacks it: that is
    // noted as missing).
    QString relatedPart(const QString& sourcePart, const char* type) const;
    // Notes a part that the document names but the package lacks: it is read as if absent.
    void noteMissing(const QString& partName) const;
    // True when the package was repaired and the part is not in it: what refers to it goes without.
    bool lost(const QString& partName) const;
    // What a repair of a damaged package left out, and which parts were missing; empty when the
    // package was whole.
    QString repairNote() const;
    // Adds what a repair could not read: a save over the file would lose it for good.
    void countUnreadable(UnkeptContent& unkept) const;

private:
    ZipReader zip_;
    QString mainPart_;
    mutable QStringList missing_;  // named by the document, absent from the package
};

}  // namespace word::formats
