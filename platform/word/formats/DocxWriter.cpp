/*
 * Builds a .docx package from a DocumentContent. The body is written first, and WriteBody hands
 * each section's w:sectPr to a SectionPartsWriter, which adds that section's header and footer
 * parts. The styles, settings, an optional bibliography and the core and app properties are then
 * added, and the package is finished with the main document. Style ids are computed once and
 * shared by the body, the header and footer stories and the styles part, so their references
 * match.
 */
#include "platform/word/formats/DocxWriter.h"

#include "platform/word/formats/DocxBibliography.h"
#include "platform/word/formats/DocxBodyWriter.h"
#include "platform/word/formats/DocxPackageWriter.h"
#include "platform/word/formats/DocxProperties.h"
#include "platform/word/formats/DocxSections.h"
#include "platform/word/formats/DocxSettings.h"
#include "platform/word/formats/DocxStyles.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

namespace word::formats {

namespace {

using namespace docx;

const char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Declares the w and r prefixes on a part's root, because parts written here use w: elements and
// r:id attributes.
pugi::xml_node NewRoot(pugi::xml_document& doc, const char* name)
{
    pugi::xml_node root = doc.append_child(name);
    root.append_attribute("xmlns:w") = kWordNs;
    root.append_attribute("xmlns:r") = kRelNs;
    return root;
}

// Writes each section's header and footer references, the document's note options (other readers
// number the notes by the section's) and its page setup, in the order the schema sets. A section
// without a header of a kind shows the previous section's, so an emptied header is written out as
// an empty part.
class SectionPartsWriter {
public:
    // Keeps references to the package, style ids and content, so all three must outlive the
    // writer.
    SectionPartsWriter(DocxPackageWriter& package, const QHash<QString, QString>& styleIds,
                       const DocumentContent& content)
        : package_(package),
          content_(content),
          styleIds_(styleIds)
    {}

    // Must be called in section order, because previous_ carries the earlier section's headers and
    // footers. The note options come from the content, not the section, so every section gets the
    // same ones.
    void write(pugi::xml_node sectPr, const SectionProperties& section)
    {
        writeReferences(sectPr, true, section.headers, previous_.headers);
        writeReferences(sectPr, false, section.footers, previous_.footers);
        WriteNoteOptions(sectPr, "w:footnotePr", content_.footnoteOptions, false);
        WriteNoteOptions(sectPr, "w:endnotePr", content_.endnoteOptions, true);
        WritePageSetup(sectPr, section.pageSetup);
        // Remembered so the next section can tell a kind it has emptied from one that was never
        // there.
        previous_ = section;
    }

private:
    void writeReferences(pugi::xml_node sectPr, bool header, const HeaderFooterTexts& texts,
                         const HeaderFooterTexts& before)
    {
        // Kinds 0, 1 and 2 are the default, first-page and even-page kinds.
        for (int kind = 0; kind < 3; ++kind) {
            // Skipped only when neither this section nor the previous one has text of this kind.
            // What the section would inherit is then already empty or absent.
            if (texts.kind(kind).isEmpty() && before.kind(kind).isEmpty())
                continue;
            pugi::xml_document part = xml::NewPart();
            pugi::xml_node root = NewRoot(part, header ? "w:hdr" : "w:ftr");
            // An emptied kind gets a part holding one empty paragraph.
            if (texts.kind(kind).isEmpty())
                root.append_child("w:p");
            else
                WriteStory(root, *texts.kind(kind).text, content_, styleIds_, package_);
            pugi::xml_node reference = sectPr.append_child(header ? "w:headerReference" : "w:footerReference");
            reference.append_attribute("w:type") = WordFor(kHeaderFooterKind, kind);
            xml::SetAttr(reference, "r:id", package_.addHeaderFooter(header, xml::Serialize(part)));
        }
    }

    DocxPackageWriter& package_;
    const DocumentContent& content_;
    const QHash<QString, QString>& styleIds_;
    SectionProperties previous_;
};

// Lists one page setup per section span, in span order, for the settings the sections share.
QList<PageSetup> PageSetupsOf(const DocumentContent& content)
{
    QList<PageSetup> setups;
    for (const SectionSpan& span : SectionSpans(content))
        setups.append(span.properties.pageSetup);
    return setups;
}

}  // namespace

QByteArray WriteDocx(const DocumentContent& content)
{
    const QHash<QString, QString> styleIds = StyleIds(content.styles);
    DocxPackageWriter package;
    SectionPartsWriter sections(package, styleIds, content);

    pugi::xml_document document = xml::NewPart();
    pugi::xml_node body = NewRoot(document, "w:document").append_child("w:body");
    // The callback runs once per section, in order, and writes into the same SectionPartsWriter,
    // whose state links each section to the one before it.
    WriteBody(body, content, styleIds, package,
              [&](pugi::xml_node sectPr, const SectionProperties& section) { sections.write(sectPr, section); });

    package.addDocumentPart(reltype::kStyles, QStringLiteral("styles.xml"),
                            QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"),
                            WriteStyles(content.styles, styleIds));
    package.addDocumentPart(
        reltype::kSettings, QStringLiteral("settings.xml"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"),
        WriteSettings(content, SharedSettingsOf(PageSetupsOf(content))));
    if (!content.bibliographySources.isEmpty())
        package.addBibliography(WriteBibliography(content.bibliographySources), WriteBibliographyItemProperties());
    package.addPackagePart(reltype::kCoreProperties, QStringLiteral("docProps/core.xml"),
                           QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"),
                           WriteCoreProperties(content.properties));
    package.addPackagePart(reltype::kExtendedProperties, QStringLiteral("docProps/app.xml"),
                           QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"),
                           WriteAppProperties(content.properties));
    // The main document is serialized last, after the callbacks and the other parts have added
    // their relationships.
    return package.finish(xml::Serialize(document));
}

}  // namespace word::formats
