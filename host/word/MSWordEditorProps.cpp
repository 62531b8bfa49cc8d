// The Word settings that travel with a project document: put into the working document after a load
// and read from it when the document is written back.
#include "host/word/MSWordEditorForm.h"

#include "host/word/WordHelperU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Bibliography.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"

using json = nlohmann::ordered_json;

namespace {

// Metadata keys: TrackRevisions is kept on the document itself, the note options on its top-level
// ancestor, and MSWordBibliography on the project. base64XML names the field of each bibliography
// entry that holds the source's XML as Base64 text.
const char* const kTrackRevisions = "TrackRevisions";
const char* const kFootnoteOptions = "FootnoteOptions";
const char* const kEndnoteOptions = "EndnoteOptions";
const char* const kBibliography = "MSWordBibliography";
const char* const kSourceXml = "base64XML";

// The four note options in the order they are compared and written.
struct NoteField {
    // key is the JSON name. value points to the matching int member, so one loop over kNoteFields
    // can read or write all four options of any word::NoteOptions.
    const char* key;
    int word::NoteOptions::*value;
};
// ordered_json keeps insertion order, so this array order is also the key order of every object
// NoteOptionsJson writes.
constexpr NoteField kNoteFields[] = {{"Location", &word::NoteOptions::location},
                                     {"NumberingRule", &word::NoteOptions::numberingRule},
                                     {"StartingNumber", &word::NoteOptions::startingNumber},
                                     {"NumberStyle", &word::NoteOptions::numberStyle}};

// Builds one JSON object from the four integer options, for example
// {"Location":0,"NumberingRule":0,"StartingNumber":1,"NumberStyle":0} when those are the fields'
// values.
json NoteOptionsJson(const word::NoteOptions& Options)
{
    json object = json::object();
    for (const NoteField& field : kNoteFields)
        object[field.key] = Options.*field.value;
    return object;
}

// A blank document's footnote and endnote options: what a folder that stores none gets, so that the
// working document never carries the previous document's options into another folder.
struct TBlankNoteOptions {
    // Taken from a default-constructed DocumentContent, so both sets hold the values a new content
    // object starts with.
    word::NoteOptions footnotes, endnotes;
};

const TBlankNoteOptions& BlankNoteOptions()
{
    // Built once, on first use, by the lambda. C++ makes the initialisation of a function-local
    // static happen only once, even with concurrent first calls.
    static const TBlankNoteOptions blank = [] {
        const word::DocumentContent content;
        return TBlankNoteOptions{content.footnoteOptions, content.endnoteOptions};
    }();
    return blank;
}

// Options with the stored integers of MetaData[Key] in place of Blank's; Blank where the key holds no
// object or the object lacks a value.
word::NoteOptions StoredNoteOptions(word::NoteOptions Options, const json& MetaData, const char* Key)
{
    // A missing key, or a key holding anything but an object (an array, say), returns Options
    // unchanged.
    const auto stored = MetaData.find(Key);
    if (stored == MetaData.end() || !stored->is_object())
        return Options;
    // Each field is taken on its own. Stored {"StartingNumber":5,"Location":"end"} changes only
    // startingNumber to 5, because the string fails is_number_integer and keeps Blank's location.
    for (const NoteField& field : kNoteFields) {
        const auto value = stored->find(field.key);
        if (value != stored->end() && value->is_number_integer())
            Options.*field.value = value->get<int>();
    }
    return Options;
}

}  // namespace

// Page setup failing, or a branch change whose content file is missing, stops the load with
// loaded_ left as it was. The results of LoadBibliography and LoadNoteOptions are ignored, so they
// never block it. Callers of the later steps rely on the null checks at the top, since
// CopyStylesIfBranchChanged dereferences currentDoc_.
bool TMSWordEditor::LoadWordDocProperties()
{
    if (currentDoc_ == nullptr || !workingDoc_)
        return false;
    if (!TWordHelper::LoadDocPageSetup(*currentDoc_, *wordApp_, workingDoc_))
        return false;
    ApplyTrackRevisions();
    if (!CopyStylesIfBranchChanged())
        return false;
    LoadBibliography();
    LoadNoteOptions();
    MarkSavedAndSyncDate();
    loaded_ = true;
    return true;
}

// Only a stored JSON true turns tracking on. Non-object metadata, a missing key, or a value such
// as 1 or "true" all count as false.
bool TMSWordEditor::StoredTrackRevisions(TZuDoc& Doc)
{
    const json meta = Doc.GetMetaData(false);
    if (!meta.is_object())
        return false;
    const auto stored = meta.find(kTrackRevisions);
    return stored != meta.end() && stored->is_boolean() && stored->get<bool>();
}

void TMSWordEditor::ApplyTrackRevisions()
{
    const bool track = StoredTrackRevisions(*currentDoc_);
    // The setter is called only when the flag actually differs.
    if (workingDoc_->trackRevisions() != track)
        workingDoc_->setTrackRevisions(track);
}

// No previous document counts as the same branch. Otherwise both documents must have the same
// top-level ancestor.
bool TMSWordEditor::IsSameBranch()
{
    if (currentDoc_ == nullptr)
        return false;
    const TZuDoc* previous = PreviousDoc();
    return previous == nullptr || previous->GetTopLevelAncestor() == currentDoc_->GetTopLevelAncestor();
}

// False only when the branch changed and the temporary content file is missing. Before Word 2003
// the styles are skipped, but the result is still true.
bool TMSWordEditor::CopyStylesIfBranchChanged()
{
    if (IsSameBranch())
        return true;
    if (!currentDoc_->IsTempContentFileExisting())
        return false;
    if (TWordHelper::IsWord2003OrLater(*wordApp_))
        TWordHelper::CopyStylesFromFile(*wordApp_, currentDoc_->GetContentFileName(), workingDoc_);
    return true;
}

// --- bibliography ------------------------------------------------------------------------------------------

bool TMSWordEditor::LoadBibliography()
{
    // True once the checks pass, even when the project stores no bibliography. In that case
    // ApplyBibliography is not called, so the working document's existing sources and
    // unloadedSources_ stay as they were.
    if (project_ == nullptr || !workingDoc_ || project_->PrjMetaData.isEmpty() ||
        !TWordHelper::IsWord2007OrLater(*wordApp_))
        return false;
    const json meta = project_->GetMetaData(false);
    if (meta.is_object() && meta.contains(kBibliography))
        ApplyBibliography(meta[kBibliography]);
    return true;
}

// Every source in the working document is deleted first. A non-array value leaves it with none.
// Entries that are not objects, or whose base64XML is not a string, are dropped without being kept
// in unloadedSources_, so SaveBibliography does not write them again.
void TMSWordEditor::ApplyBibliography(const json& Sources)
{
    TWordHelper::DeleteBibliographySources(*wordApp_, workingDoc_);
    unloadedSources_ = json::array();
    if (!Sources.is_array())
        return;
    word::Sources target = workingDoc_->bibliography().sources();
    for (const json& source : Sources) {
        if (!source.is_object() || !source.contains(kSourceXml) || !source[kSourceXml].is_string())
            continue;
        try {
            // The stored Base64 text is decoded and added as one source. An OleError moves on to
            // the next entry.
            target.add(KzHelper.Base64Decode(QString::fromStdString(source[kSourceXml].get<std::string>())));
        } catch (const word::OleError&) {
            unloadedSources_.push_back(source);  // Word refused it; it is stored again as it was
        }
    }
}

// Rebuilds the whole list from two parts: each source now in the working document, re-encoded to
// Base64, then the entries Word refused at load, unchanged. Word's items are indexed from 1 to
// count. Only the bibliography key of the fetched metadata is replaced before it is written back
// as text.
bool TMSWordEditor::SaveBibliography()
{
    if (currentDoc_ == nullptr || !TWordHelper::IsWord2007OrLater(*wordApp_))
        return false;
    json meta = project_->GetMetaData(true);
    json sources = json::array();
    word::Sources present = workingDoc_->bibliography().sources();
    const int count = present.count();
    for (int i = 1; i <= count; ++i)
        sources.push_back({{kSourceXml, KzHelper.Base64Encode(present.item(i).xml()).toStdString()}});
    for (const json& source : unloadedSources_)
        sources.push_back(source);
    meta[kBibliography] = std::move(sources);
    project_->PrjMetaData = MetaDataText(meta);
    return true;
}

// --- footnote and endnote options ----------------------------------------------------------------------------

bool TMSWordEditor::LoadNoteOptions()
{
    // Reset before any check, so SaveNoteOptions refuses to write unless this load reached its end
    // for the same folder.
    noteOptionsBranchId_ = -1;
    if (!HasEditableDoc() || !TWordHelper::IsWord2002OrLater(*wordApp_))
        return false;
    // The options belong to the top-level ancestor, so every document under it shares one set.
    TZuDoc* branch = currentDoc_->GetTopLevelAncestor();
    json meta = branch->GetMetaData(false);
    // Non-object metadata is read as an empty object, so both kinds of notes get the blank
    // options.
    if (!meta.is_object())
        meta = json::object();
    try {
        word::Range whole = workingDoc_->range(workingDoc_->content().start(), workingDoc_->content().end());
        ApplyFootnoteOptions(whole, meta);
        ApplyEndnoteOptions(whole, meta);
        // Recorded only after both apply calls succeeded. An OleError in either leaves -1, yet the
        // method still returns true.
        noteOptionsBranchId_ = branch->GetDocId();
    } catch (const word::OleError&) {
        // The working document may keep another folder's options, which are therefore not saved.
    }
    return true;
}

void TMSWordEditor::ApplyFootnoteOptions(word::Range& Range, const json& MetaData)
{
    // Example: stored StartingNumber 5 against a present 1 makes the two differ, so all four
    // stored values are set together.
    const word::NoteOptions present = Range.footnoteOptions();
    const word::NoteOptions stored = StoredNoteOptions(BlankNoteOptions().footnotes, MetaData, kFootnoteOptions);
    if (!(stored == present))
        Range.setFootnoteOptions(stored);
}

void TMSWordEditor::ApplyEndnoteOptions(word::Range& Range, const json& MetaData)
{
    const word::NoteOptions present = Range.endnoteOptions();
    const word::NoteOptions stored = StoredNoteOptions(BlankNoteOptions().endnotes, MetaData, kEndnoteOptions);
    if (!(stored == present))
        Range.setEndnoteOptions(stored);
}

// Writes the working document's current footnote and endnote options as JSON onto the top-level
// ancestor, replacing only those two keys.
bool TMSWordEditor::SaveNoteOptions()
{
    if (!HasEditableDoc() || !TWordHelper::IsWord2002OrLater(*wordApp_))
        return false;
    TZuDoc* branch = currentDoc_->GetTopLevelAncestor();
    // Only options taken from this folder go back into it (the document may have moved since).
    if (branch->GetDocId() != noteOptionsBranchId_)
        return false;
    const word::Range content = workingDoc_->content();
    json meta = branch->GetMetaData(true);
    meta[kFootnoteOptions] = NoteOptionsJson(content.footnoteOptions());
    meta[kEndnoteOptions] = NoteOptionsJson(content.endnoteOptions());
    branch->SetMetaData(meta);
    return true;
}

// Stores the working document's flag as a JSON boolean, the only form StoredTrackRevisions turns
// into true.
void TMSWordEditor::SaveTrackRevisions()
{
    json meta = currentDoc_->GetMetaData(true);
    meta[kTrackRevisions] = workingDoc_->trackRevisions();
    currentDoc_->SetMetaData(meta);
}

// A folder never counts as editable, even when a working document is open.
bool TMSWordEditor::HasEditableDoc() { return currentDoc_ != nullptr && !currentDoc_->IsFolder() && workingDoc_; }
