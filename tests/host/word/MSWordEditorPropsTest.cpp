// The Word settings that travel with a document through the editor.
#include "host/word/MSWordEditorForm.h"

#include "WordEditorFixture.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Encoding.h"
#include "platform/word/Bibliography.h"
#include "common/CaseNames.h"

#include <QColor>

namespace {

using json = nlohmann::ordered_json;
using testutil::WordEditorFixture;

// Builds the smallest bibliography Source element the tests need: arg fills %1 with the tag and %2
// with the author.
QString SourceXml(const QString& tag, const QString& author)
{
    return QStringLiteral("<b:Source xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
                          "<b:Tag>%1</b:Tag><b:SourceType>Book</b:SourceType><b:Author>%2</b:Author></b:Source>")
        .arg(tag, author);
}

// The stored shape of footnote or endnote options in folder metadata, with one key for each
// NoteOptions field.
json NoteJson(int location, int rule, int start, int style)
{
    return {{"Location", location}, {"NumberingRule", rule}, {"StartingNumber", start}, {"NumberStyle", style}};
}

// Compares the options field by field with the stored JSON; a value that is not an object, such as
// null, never matches.
bool SameOptions(const word::NoteOptions& options, const json& stored)
{
    return stored.is_object() && options.location == stored["Location"] &&
           options.numberingRule == stored["NumberingRule"] && options.startingNumber == stored["StartingNumber"] &&
           options.numberStyle == stored["NumberStyle"];
}

class WordSettings : public WordEditorFixture {
protected:
    // Metadata texts are JSON, so stored settings can be compared as parsed values instead of
    // strings.
    static json Meta(const QString& text) { return json::parse(text.toStdString()); }
    word::NoteOptions Footnotes() { return blank->content().footnoteOptions(); }
    void SetMeta(TZuDoc* doc, const json& meta) { doc->MetaData = MetaDataText(meta); }
    // Inserts text at the start of the working document so that it has changes before a switch or
    // a save.
    void TypeSomething() { blank->content().insertBefore("Edited. "); }
};

// --- the round trip, by Word version --------------------------------------------------------------------

struct VersionCase {
    // Passed to app.setVersion before the editor opens.
    const char* version;
    // Whether note options are expected to load and save on this version.
    bool noteOptions;
    // Whether bibliography sources are expected to load and save on this version.
    bool bibliography;
};

class SettingsByVersion : public WordSettings, public ::testing::WithParamInterface<VersionCase> {};

// Settings are seeded in three places: the document's own metadata, its Drafts folder's metadata
// and the project's metadata. They are loaded on opening, changed in Word and written back by
// BeforeSavingToDb, while keys the editor does not own are kept.
TEST_P(SettingsByVersion, TravelThroughTheirJsonKeys)
{
    app.setVersion(GetParam().version);
    // Keep is a key the editor does not own; the save must leave it as it was.
    SetMeta(one, {{"TrackRevisions", true}, {"Keep", 1}});
    // Note options live in the top-level folder's metadata, not in the document's.
    SetMeta(Drafts(), {{"FootnoteOptions", NoteJson(1, 2, 5, 3)},
                       {"EndnoteOptions", NoteJson(0, 1, 2, 4)},
                       {"PrjMgrOutline", "kept"}});
    // Bibliography sources are stored in the project metadata as base64 of their XML.
    project->PrjMetaData = MetaDataText(
        {{"MSWordBibliography", {{{"base64XML", KzHelper.Base64Encode(SourceXml("Ada01", "Ada")).toStdString()}}}},
         {"Other", 2}});
    OpenEditor(one);

    EXPECT_TRUE(blank->trackRevisions());
    EXPECT_EQ(SameOptions(Footnotes(), NoteJson(1, 2, 5, 3)), GetParam().noteOptions);
    EXPECT_EQ(SameOptions(blank->content().endnoteOptions(), NoteJson(0, 1, 2, 4)), GetParam().noteOptions);
    EXPECT_EQ(blank->bibliography().sources().count(), GetParam().bibliography ? 1 : 0);

    blank->setTrackRevisions(false);
    blank->content().setFootnoteOptions({0, 1, 3, 4});
    blank->bibliography().sources().add(SourceXml("Bob02", "Bob"));
    TypeSomething();
    editor->BeforeSavingToDb(false);

    const json doc = Meta(one->MetaData);
    EXPECT_EQ(doc["TrackRevisions"], false);
    EXPECT_EQ(doc["Keep"], 1);
    EXPECT_TRUE(doc["Sections"].is_array());
    const json drafts = Meta(Drafts()->MetaData);
    EXPECT_EQ(drafts["PrjMgrOutline"], "kept");
    // Without note support the stored value is left alone: it stays 1,2,5,3 instead of taking the
    // 0,1,3,4 set in Word.
    EXPECT_EQ(drafts["FootnoteOptions"], GetParam().noteOptions ? NoteJson(0, 1, 3, 4) : NoteJson(1, 2, 5, 3));
    const json prj = Meta(project->PrjMetaData);
    EXPECT_EQ(prj["Other"], 2);
    // With bibliography support Bob02 is appended to Ada01, giving 2 entries; otherwise only the
    // seeded entry remains.
    EXPECT_EQ(prj["MSWordBibliography"].size(), GetParam().bibliography ? 2u : 1u);
}

// 14.0 carries both settings, 11.0 only note options, and 9.0 neither.
INSTANTIATE_TEST_SUITE_P(All, SettingsByVersion,
                         ::testing::Values(VersionCase{"14.0", true, true}, VersionCase{"11.0", true, false},
                                           VersionCase{"9.0", false, false}),
                         testutil::NameBy(&VersionCase::version));

// --- footnote and endnote options belong to a top-level folder ------------------------------------------

TEST_F(WordSettings, NoteOptionsFollowTheTopLevelFolder)
{
    // Sources sits under Research, a different top-level folder from One's Drafts.
    TZuDoc* sources = AddStored(Research(), "Sources");
    StoreContent(sources, MakeDocx("sources.docx", "Sources."));
    SetMeta(Drafts(), {{"FootnoteOptions", NoteJson(1, 0, 1, 1)}});
    SetMeta(Research(), {{"FootnoteOptions", NoteJson(0, 2, 9, 5)}});
    OpenEditor(one);
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(1, 0, 1, 1)));
    Select(sources);
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(0, 2, 9, 5)));

    // After One moves into Research, selecting it gives Research's options, so options are looked
    // up by the document's current top-level folder.
    ASSERT_TRUE(op.MoveDoc(nullptr, project.get(), nullptr, one, Research(), Drafts(), sources, nullptr, false, true));
    Select(one);
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(0, 2, 9, 5)));
}

TEST_F(WordSettings, FirstSaveOfANewDocumentKeepsThePreviousFoldersOptionsOut)
{
    SetMeta(Drafts(), {{"FootnoteOptions", NoteJson(1, 2, 5, 3)}});
    SetMeta(Research(), {{"Keep", true}});
    SetMeta(Notes(), {{"FootnoteOptions", NoteJson(0, 1, 7, 2)}});
    TZuDoc* researchNew = AddStored(Research(), "Fresh research");
    TZuDoc* notesNew = AddStored(Notes(), "Fresh note");
    OpenEditor(one);

    Select(researchNew);
    EXPECT_TRUE(researchNew->ContentExtracted);
    // Research stores no note options, and after a new document there is selected its metadata
    // still holds only Keep, so Drafts' 1,2,5,3 did not reach it.
    EXPECT_EQ(Meta(Research()->MetaData), json({{"Keep", true}}));

    Select(notesNew);
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(0, 1, 7, 2)));
    // Notes has options of its own, and they are loaded and kept unchanged.
    EXPECT_EQ(Meta(Notes()->MetaData)["FootnoteOptions"], NoteJson(0, 1, 7, 2));
}

// A folder that stores no options gets a blank document's, loaded for the first time or not, so that
// the previous document's never reach it.
struct StoredCase {
    const char* name;
    bool stored;  // the folder has content of its own
};
class FolderWithoutNoteOptions : public WordSettings, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(FolderWithoutNoteOptions, GetsABlankDocumentsNotThePreviousDocuments)
{
    SetMeta(Drafts(), {{"FootnoteOptions", NoteJson(1, 2, 5, 3)}, {"EndnoteOptions", NoteJson(0, 1, 2, 4)}});
    TZuDoc* research = AddStored(Research(), "Research");
    if (GetParam().stored)
        StoreContent(research, MakeDocx("research.docx", "Research."));
    // A separately created document gives the default options to compare against.
    const word::DocumentPtr fresh = app.documents().add(false);
    const word::NoteOptions blankFootnotes = fresh->content().footnoteOptions();
    const word::NoteOptions blankEndnotes = fresh->content().endnoteOptions();
    OpenEditor(one);

    Select(research);
    EXPECT_EQ(Footnotes(), blankFootnotes);
    EXPECT_EQ(blank->content().endnoteOptions(), blankEndnotes);
    TypeSomething();
    Select(one);
    // Leaving the edited Research document records the blank defaults in Research's metadata.
    const json stored = Meta(Research()->MetaData);
    EXPECT_TRUE(SameOptions(blankFootnotes, stored["FootnoteOptions"]));
    EXPECT_TRUE(SameOptions(blankEndnotes, stored["EndnoteOptions"]));
    // Going back to One gives Drafts' options again instead of the blank ones.
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(1, 2, 5, 3)));
}

INSTANTIATE_TEST_SUITE_P(NewOrStored, FolderWithoutNoteOptions,
                         ::testing::Values(StoredCase{"New", false}, StoredCase{"Stored", true}),
                         testutil::NameBy(&StoredCase::name));

TEST_F(WordSettings, OptionsNotTakenFromTheDocumentsOwnFolderAreNotSavedIntoIt)
{
    SetMeta(Drafts(), {{"FootnoteOptions", NoteJson(1, 2, 5, 3)}});
    SetMeta(Research(), {{"FootnoteOptions", NoteJson(0, 2, 9, 5)}});
    const json research = Meta(Research()->MetaData);
    TZuDoc* sources = AddStored(Research(), "Sources");
    StoreContent(sources, MakeDocx("sources.docx", "Sources."));
    OpenEditor(one);

    app.faults().failNext("Range.setFootnoteOptions");  // Word keeps Drafts' options
    Select(sources);
    EXPECT_TRUE(SameOptions(Footnotes(), NoteJson(1, 2, 5, 3)));
    TypeSomething();
    Select(one);
    // Word refused Research's options, so the working document held Drafts'; Research's metadata
    // must stay as it was parsed above.
    EXPECT_EQ(Meta(Research()->MetaData), research);

    // One moves to Research while the working document holds Drafts' options.
    ASSERT_TRUE(op.MoveDoc(nullptr, project.get(), nullptr, one, Research(), Drafts(), sources, nullptr, false, true));
    TypeSomething();
    // The flag is cleared so that the check after the save shows the save itself set it again.
    one->ContentDirty = false;
    editor->BeforeSavingToDb(false);
    EXPECT_TRUE(one->ContentDirty);
    // The options still came from Drafts and not from One's new folder, so Research's metadata
    // stays unchanged.
    EXPECT_EQ(Meta(Research()->MetaData), research);
}

// --- styles come with a change of top-level folder ------------------------------------------------------

struct StylesCase {
    // Passed to app.setVersion before the editor opens.
    const char* version;
    // Whether the content file's styles are expected to reach the working document.
    bool copied;
};

class StylesByBranch : public WordSettings, public ::testing::WithParamInterface<StylesCase> {
protected:
    // A document file whose Heading 1 is red.
    QString RedHeadingDocx(const QString& name)
    {
        return MakeDocx(name, name, [](const word::DocumentPtr& doc) {
            // The dereference relies on every generated document having a Heading 1 style.
            word::StyleDefinition red = *word::FindStyle(doc->data().styles, "Heading 1");
            red.charFormat.setForeground(QColor(Qt::red));
            word::ReplaceStyle(doc->data(), red);
        });
    }
    bool RedHeading() const
    {
        return word::FindStyle(blank->data().styles, "Heading 1")->charFormat.foreground().color() == Qt::red;
    }
};

// Two shares One's top-level folder, so its red heading is not copied; Sources sits in Research,
// so the change of branch copies styles on 11.0 and not on 10.0.
TEST_P(StylesByBranch, ComeFromTheContentFileWhenTheTopLevelFolderChanges)
{
    app.setVersion(GetParam().version);
    StoreContent(two, RedHeadingDocx("two.docx"));
    TZuDoc* sources = AddStored(Research(), "Sources");
    StoreContent(sources, RedHeadingDocx("sources.docx"));
    OpenEditor(one);

    Select(two);
    EXPECT_FALSE(RedHeading());
    Select(sources);
    EXPECT_EQ(RedHeading(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(All, StylesByBranch, ::testing::Values(StylesCase{"11.0", true}, StylesCase{"10.0", false}),
                         testutil::NameBy(&StylesCase::version));

// --- bibliography sources ----------------------------------------------------------------------------------

TEST_F(WordSettings, BibliographySourcesAreStoredAsUtf8AndNoneIsDropped)
{
    const QString modern = SourceXml("Mue01", QStringLiteral("Müller"));
    const QString old = SourceXml("Mue02", QStringLiteral("Müller"));
    const std::string refused = QByteArray("<not-a-source/>").toBase64().toStdString();
    // Three entries: one encoded as UTF-8, one as Windows-1252, and one that is not a Source
    // element, which is refused on load.
    project->PrjMetaData = MetaDataText({{"MSWordBibliography",
                                          {{{"base64XML", QByteArray(modern.toUtf8()).toBase64().toStdString()}},
                                           {{"base64XML", vcl::EncodeWindows1252(old).toBase64().toStdString()}},
                                           {{"base64XML", refused}}}}});
    OpenEditor(one);

    word::Sources loaded = blank->bibliography().sources();
    // The refused entry is not loaded, while both encodings of the author's name come through
    // intact.
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.item(1).xml().contains(QStringLiteral("Müller")));
    EXPECT_TRUE(loaded.item(2).xml().contains(QStringLiteral("Müller")));

    TypeSomething();
    editor->BeforeSavingToDb(false);
    const json stored = Meta(project->PrjMetaData)["MSWordBibliography"];
    ASSERT_EQ(stored.size(), 3u);
    // On saving, both loaded entries are written as UTF-8, whatever their original encoding.
    for (int i : {0, 1}) {
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(stored[i]["base64XML"]));
        EXPECT_TRUE(vcl::IsValidUtf8(bytes));
        EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Müller")));
    }
    // The refused entry is written back exactly as stored, so none is dropped.
    EXPECT_EQ(stored[2]["base64XML"], refused);
}

}  // namespace
