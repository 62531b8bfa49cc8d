/*
 * Reads a word-processing package held in a zip archive. It finds the main part through the
 * package root's relationships, falls back to the conventional path and throws if neither exists.
 * Parts are parsed on request, and relatedPart follows relationships from part to part, recording
 * in missing_ any named internal part the archive does not hold. Since const lookups keep adding
 * to missing_, repairNote and countUnreadable report on the archive's damage plus the lookups made
 * so far.
 */
#include "platform/word/formats/OoxmlPackage.h"

#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/XmlPart.h"

namespace word::formats {

namespace {

const QString kConventionalMainPart = QStringLiteral("word/document.xml");
constexpr qsizetype kNamesShown = 10;

// A damaged file may lose thousands of parts: the message names a few and counts the rest.
QString NamesOf(const QStringList& parts)
{
    // With 13 lost parts the first 10 are named, followed by "and 3 more".
    const QString shown = parts.first(qMin(parts.size(), kNamesShown)).join(QStringLiteral(", "));
    return parts.size() <= kNamesShown ? shown
                                       : QStringLiteral("%1 and %2 more").arg(shown).arg(parts.size() - kNamesShown);
}

}  // namespace

OoxmlPackage::OoxmlPackage(QByteArray bytes) : zip_(std::move(bytes))
{
    // An empty source part names the package root, whose relationships point to the main part.
    mainPart_ = relatedPart(QString(), reltype::kOfficeDocument);
    if (mainPart_.isEmpty() || !zip_.contains(mainPart_))
        mainPart_ = kConventionalMainPart;
    if (!zip_.contains(mainPart_))
        ThrowReadError(QStringLiteral("The file is a zip archive but not a word-processing document."));
    // relatedPart may have noted an absent relationship target above; clearing drops that note
    // once the conventional part is used.
    missing_.clear();  // a main part found by its conventional name is not missing
}

pugi::xml_document OoxmlPackage::xmlPart(const QString& partName) const
{
    return xml::Parse(zip_.read(partName), partName);
}

Relationships OoxmlPackage::relationshipsOf(const QString& partName) const
{
    const QString relsName = RelsPartName(partName);
    // A part without a relationships part simply has no relationships; this is not an error.
    if (!zip_.contains(relsName))
        return {};
    return Relationships::parse(zip_.read(relsName), relsName);
}

QString OoxmlPackage::relatedPart(const QString& sourcePart, const char* type) const
{
    // Only the first internal relationship of the type is followed, and external ones are skipped.
    for (const Relationship& rel : relationshipsOf(sourcePart).ofType(type))
        if (!rel.external) {
            const QString part = ResolvePartName(sourcePart, rel.target);
            // In a repaired archive an absent part returns empty without being recorded, so the
            // missing-parts sentence never lists parts the repair lost.
            if (lost(part))
                return {};
            if (!zip_.contains(part)) {
                noteMissing(part);
                return {};
            }
            return part;
        }
    return {};
}

bool OoxmlPackage::lost(const QString& partName) const { return zip_.repaired() && !zip_.contains(partName); }

void OoxmlPackage::noteMissing(const QString& partName) const
{
    // Each part is listed once, in the order it was first met.
    if (!missing_.contains(partName))
        missing_.append(partName);
}

QString OoxmlPackage::repairNote() const
{
    const QString missing =
        missing_.isEmpty()
            ? QString()
            : QStringLiteral("The file lacks parts it names; they are left out and defaults used in their place: %1.")
                  .arg(missing_.join(QStringLiteral(", ")));
    // An undamaged archive gets only the missing-parts sentence, which is empty when nothing is
    // missing.
    if (!zip_.repaired())
        return missing;
    // "Nothing lost" is claimed only when there are no lost entries and no unread stretches.
    QString note = zip_.lostEntries().isEmpty() && !zip_.entriesMayBeMissing()
                       ? QStringLiteral("The document was damaged and has been repaired; nothing of it was lost.")
                       : QStringLiteral("The document was damaged and has been repaired.");
    if (!zip_.lostEntries().isEmpty())
        note += QStringLiteral(" These parts could not be read and are left out: %1.").arg(NamesOf(zip_.lostEntries()));
    if (zip_.entriesMayBeMissing())
        note += QStringLiteral(" Part of the file could not be read at all; what it held is missing.");
    return missing.isEmpty() ? note : note + QLatin1Char(' ') + missing;
}

void OoxmlPackage::countUnreadable(UnkeptContent& unkept) const
{
    // Lost entries are counted one by one; unread stretches are added once, without a count.
    if (!zip_.lostEntries().isEmpty())
        unkept.add(QStringLiteral("damaged parts that could not be read"), int(zip_.lostEntries().size()));
    if (zip_.entriesMayBeMissing())
        unkept.add(QStringLiteral("stretches of the file that could not be read"));
}

}  // namespace word::formats
