/*
 * ReadDocx turns the package into DocumentContent in a fixed order. It resolves theme fonts in the
 * main part and in the styles, then reads styles, settings, the first section's note options, the
 * note and comment stories and numbering into one BodyContext. Last it walks the body with a
 * ContentBuilder. Section properties are read only when the body reaches them, through
 * context.readSection, which SectionPartsReader serves; it carries headers and footers forward
 * from section to section. Undo is off on each QTextDocument while it is filled, and the main text
 * ends marked unmodified.
 */
#include "platform/word/formats/DocxReader.h"

#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/DocxBibliography.h"
#include "platform/word/formats/DocxBodyReader.h"
#include "platform/word/formats/DocxProperties.h"
#include "platform/word/formats/DocxSections.h"
#include "platform/word/formats/DocxSettings.h"
#include "platform/word/formats/DocxStyles.h"
#include "platform/word/formats/DocxThemeFonts.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/OoxmlPackage.h"
#include "platform/word/formats/XmlPart.h"

#include <QTextDocument>

namespace word::formats {

namespace {

using namespace docx;

// Reads each section's headers and footers; a section without a reference of a kind shows the
// previous section's. A header part the package lacks is left out, and the writer told.
class SectionPartsReader {
public:
    SectionPartsReader(const OoxmlPackage& package, const SharedPageSettings& shared, const BodyContext& context,
                       DocumentContent& content)
        : package_(package),
          shared_(shared),
          rels_(package.relationshipsOf(package.mainPart())),
          context_(context),
          content_(content)
    {}

    // Must be called once per section in document order. The result becomes previous_, so the next
    // section starts from these headers and footers.
    SectionProperties read(pugi::xml_node sectPr)
    {
        SectionProperties section;
        section.pageSetup = ReadPageSetup(sectPr, shared_);
        // The previous section's texts are passed as the starting point, so a kind this section
        // does not reference keeps the text shown before.
        section.headers = readTexts(sectPr, "w:headerReference", previous_.headers, false);
        section.footers = readTexts(sectPr, "w:footerReference", previous_.footers, true);
        previous_ = section;
        return section;
    }

private:
    // Starts from the inherited texts and replaces only the kinds this sectPr references; a later
    // reference of the same kind overwrites an earlier one. An unknown or absent w:type maps to
    // kind 0.
    HeaderFooterTexts readTexts(pugi::xml_node sectPr, const char* element, const HeaderFooterTexts& before,
                                bool footer)
    {
        HeaderFooterTexts texts = before;
        for (pugi::xml_node reference : sectPr.children(element)) {
            const int kind = ValueFor(kHeaderFooterKind, reference.attribute("w:type").value(), 0);
            const Relationship* rel = rels_.byId(xml::Str(reference.attribute("r:id").value()));
            const QString part = rel ? ResolvePartName(package_.mainPart(), rel->target) : QString();
            if (package_.lost(part))
                continue;  // the repair note names what a repaired package lost
            // Without a relationship the r:id itself is noted, since there is no part name to
            // report. In either case the inherited text of that kind stays.
            if (rel == nullptr || !package_.hasPart(part)) {
                package_.noteMissing(rel ? part : xml::Str(reference.attribute("r:id").value()));
                continue;
            }
            texts.kind(kind) = readStory(part, footer);
        }
        return texts;
    }

    // Each header or footer gets its own QTextDocument and a copy of the context whose part is the
    // header part, so the shared context_ is left unchanged for later stories.
    StoryText readStory(const QString& part, bool footer)
    {
        const pugi::xml_document xml = package_.xmlPart(part);
        std::shared_ptr<QTextDocument> text = NewHeaderFooterText(content_, footer);
        // Filling the story is not meant to become undoable history; undo is switched back on once
        // the part is read.
        text->setUndoRedoEnabled(false);
        BodyContext context = context_;
        context.part = part;
        ContentBuilder builder(content_, text.get());
        ReadStoryPart(xml.document_element(), context, builder);
        text->setUndoRedoEnabled(true);
        return {text};
    }

    const OoxmlPackage& package_;
    // Held by value, so the reader does not depend on the caller's settings object staying alive.
    SharedPageSettings shared_;
    // The main part's relationships are looked up once here rather than for every header or footer
    // reference.
    Relationships rels_;
    // Default-constructed before the first section, so a first section without references has no
    // headers or footers.
    SectionProperties previous_;
    // A reference to ReadDocx's context, which is still being filled after construction; readStory
    // copies it at read time, so later additions such as readSection are seen.
    const BodyContext& context_;
    DocumentContent& content_;
};

// The notes or comments of a part by their id; a note's separators are not notes.
QHash<QString, pugi::xml_node> StoriesOf(const pugi::xml_document& part, const char* element)
{
    // A part that is absent yields an empty document, whose null root gives no children and so an
    // empty hash. When two stories share an id, QHash::insert keeps the later one.
    QHash<QString, pugi::xml_node> stories;
    for (pugi::xml_node story : part.document_element().children(element))
        if (QByteArray(story.attribute("w:type").value()).isEmpty() ||
            QByteArray(story.attribute("w:type").value()) == "normal")
            stories.insert(xml::Str(story.attribute("w:id").value()), story);
    return stories;
}

// The properties of the body's first section: a section break's paragraph ends each section but the
// last, whose properties close the body.
pugi::xml_node FirstSectionProperties(pugi::xml_node body)
{
    // Only paragraphs directly under the body are scanned, so a section break inside a table is
    // not found here. The result is a null node when the body has no sectPr either.
    for (pugi::xml_node p = body.child("w:p"); p; p = p.next_sibling("w:p"))
        if (const pugi::xml_node sectPr = p.child("w:pPr").child("w:sectPr"))
            return sectPr;
    return body.child("w:sectPr");
}

pugi::xml_document RelatedXml(const OoxmlPackage& package, const char* relType)
{
    // An empty document stands for an absent part, so callers read nothing rather than needing a
    // separate check.
    const QString part = package.relatedPart(package.mainPart(), relType);
    return part.isEmpty() ? pugi::xml_document() : package.xmlPart(part);
}

void ReadOptionalParts(const OoxmlPackage& package, DocumentContent& content)
{
    // Core and extended properties hang off the package root, hence the empty source part; the
    // custom XML parts hang off the main part.
    if (const QString core = package.relatedPart(QString(), reltype::kCoreProperties); !core.isEmpty())
        ReadCoreProperties(package.xmlPart(core), content.properties);
    if (const QString app = package.relatedPart(QString(), reltype::kExtendedProperties); !app.isEmpty())
        ReadAppProperties(package.xmlPart(app), content.properties);
    for (const Relationship& rel : package.relationshipsOf(package.mainPart()).ofType(reltype::kCustomXml)) {
        const QString part = ResolvePartName(package.mainPart(), rel.target);
        // A custom XML target that is not in the package is skipped without a missing-part note.
        if (package.hasPart(part))
            content.bibliographySources += ReadBibliography(package.xmlPart(part));
    }
}

}  // namespace

void ReadDocx(const QByteArray& bytes, DocumentContent& content)
{
    const OoxmlPackage package(bytes);
    const ThemeFonts themeFonts = ReadThemeFonts(package);
    pugi::xml_document document = package.xmlPart(package.mainPart());
    const pugi::xml_node body = document.child("w:document").child("w:body");
    // The message is thrown through ThrowReadError, so nothing in content is filled before a
    // package without a body fails.
    if (!body)
        ThrowReadError(QStringLiteral("The document is damaged and cannot be read (it has no body)."));
    // Theme font references are resolved in the XML before the body is read, so the body reader
    // sees concrete font names.
    ResolveThemeFonts(document, themeFonts);

    ContentBuilder builder(content);
    // Only the package is set here; the remaining fields start empty and are filled below before
    // ReadBody uses them.
    BodyContext context{package, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    if (const QString stylesPart = package.relatedPart(package.mainPart(), reltype::kStyles); !stylesPart.isEmpty()) {
        pugi::xml_document styles = package.xmlPart(stylesPart);
        ResolveThemeFonts(styles, themeFonts);
        // content.styles serves as the known styles, so built-in styles read from the file take
        // the names the program already uses.
        ReadStylesResult read = ReadStyles(styles, content.styles);
        context.styleNumbering = ReadStyleNumbering(styles);
        context.tableStyleLines = ReadTableStyleLines(styles);
        builder.setCharDefaults(read.charDefaults);
        for (StyleDefinition& style : read.styles)
            builder.addStyle(std::move(style));
        context.styleNamesById = read.namesById;
    }
    SharedPageSettings shared;
    // Without a settings part all shared page settings stay off; ReadSettings also sets the note
    // options, which the next step may override.
    if (const QString settings = package.relatedPart(package.mainPart(), reltype::kSettings); !settings.isEmpty())
        shared = ReadSettings(package.xmlPart(settings), content);
    // The document keeps one set of note options: the first section's override the settings.
    if (const pugi::xml_node first = FirstSectionProperties(body)) {
        ReadNoteOptions(first.child("w:footnotePr"), content.footnoteOptions, false);
        ReadNoteOptions(first.child("w:endnotePr"), content.endnoteOptions, true);
    }
    // Parts that are absent become empty documents, so the story maps below are simply empty.
    const pugi::xml_document footnotes = RelatedXml(package, "footnotes");
    const pugi::xml_document endnotes = RelatedXml(package, "endnotes");
    const pugi::xml_document comments = RelatedXml(package, "comments");
    context.footnotes = StoriesOf(footnotes, "w:footnote");
    context.endnotes = StoriesOf(endnotes, "w:endnote");
    context.comments = StoriesOf(comments, "w:comment");
    const pugi::xml_document numbering = RelatedXml(package, "numbering");
    context.numbering = ReadNumbering(numbering);
    context.numberingCounters = ReadNumberingCounters(numbering);
    // Constructed only after the styles, notes and numbering are in context, because each header
    // and footer copies context_. The lambda captures sections by reference; both live until
    // ReadDocx returns.
    SectionPartsReader sections(package, shared, context, content);
    context.readSection = [&](pugi::xml_node sectPr) { return sections.read(sectPr); };
    ReadOptionalParts(package, content);

    // Loading the body is kept out of the undo history of the main text.
    content.text->setUndoRedoEnabled(false);
    ReadBody(body, context, builder);
    // Pairs with package_.noteMissing and lost in SectionPartsReader, which run while ReadBody
    // reads the sections.
    content.repairNote = package.repairNote();  // after the body: headers are read with it
    package.countUnreadable(content.unkept);
    content.text->setUndoRedoEnabled(true);
    // A freshly read document starts out unmodified.
    content.text->setModified(false);
}

}  // namespace word::formats
