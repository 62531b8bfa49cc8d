// The compile form of the word processor.
#include "host/word/NativeDocCompilerMSWordForm.h"

#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuSameFileU.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/DateTime.h"
#include "platform/word/Application.h"
#include "platform/word/CharacterReset.h"
#include "platform/word/ListFormat.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/TablesOfContents.h"

namespace {

// Any value other than the two section breaks, including unknown ones, gets a plain page break.
int WordBreakType(TZuBreakBefore Break)
{
    switch (Break) {
    case bbSecBrNextPg:
        return word::SectionBreakNextPage;
    case bbSecBrContinuous:
        return word::SectionBreakContinuous;
    default:
        return word::PageBreak;
    }
}

}  // namespace

TfrmNativeDocCompilerMSWord::TfrmNativeDocCompilerMSWord(QWidget* Parent) : TfrmNativeDocCompilerBase(Parent)
{
    setObjectName(QStringLiteral("frmNativeDocCompilerMSWord"));
}

// An OleError from activeDocument is treated like no document. Either case, or an active document
// other than the project's working file, throws. This check runs again in CompileDoc for each
// document.
word::DocumentPtr TfrmNativeDocCompilerMSWord::CheckedWorkingDoc()
{
    word::DocumentPtr doc;
    try {
        doc = WordApp->activeDocument();
    } catch (const word::OleError&) {
        doc = nullptr;
    }
    if (!doc)
        throw vcl::Exception(QStringLiteral("WORD API ActiveDocument is nil!"));
    const QString expected = Project->GetWorkingDocFileName();
    if (!SameFile(doc->fullName(), expected))
        throw vcl::Exception(QStringLiteral("Word document object wordDoc.FullName should be '%1', but it's '%2'")
                                 .arg(expected, doc->fullName()));
    return doc;
}

// The working document is checked before it is emptied: another document must never be cleared.
void TfrmNativeDocCompilerMSWord::BeforeCompile()
{
    WordApp = ZuApp()->AddInHost() ? ZuApp()->AddInHost()->WordApp() : nullptr;
    if (!WordApp)
        throw vcl::Exception(QStringLiteral("The word processor is not available."));
    TargetDoc = CheckedWorkingDoc();
    // Screen updating stays off only for this method's scope.
    TWordScreenUpdatingOff screenOff(*WordApp);
    EmptyDocument(TargetDoc);
    // Emptying keeps the last section's page setup; the previous compilation's must not carry over.
    TargetDoc->sections().item(1).setPageSetup(word::PageSetup{});
}

// The base first writes the document's content file. The range is then kept collapsed at the end,
// so each part lands after all earlier output: an optional break, an optional title, a paragraph
// mark, and then the text when the content file exists.
bool TfrmNativeDocCompilerMSWord::CompileDoc(TZuDoc* Doc, TZuDoc* PrevDoc)
{
    TfrmNativeDocCompilerBase::CompileDoc(Doc, PrevDoc);
    const word::DocumentPtr doc = CheckedWorkingDoc();
    TWordScreenUpdatingOff screenOff(*WordApp);
    word::Range r = doc->range();
    r.collapse(word::CollapseEnd);
    if (Doc->BreakBefore != bbNoBreak)
        InsertBreak(r, Doc->BreakBefore);
    if (Options.IncludeTitles)
        InsertTitle(r, Doc);
    r.insertParagraphAfter();
    r.collapse(word::CollapseEnd);
    if (Options.IncludeTexts && Doc->IsTempContentFileExisting())
        InsertText(r, Doc);
    r.collapse(word::CollapseEnd);
    return true;
}

// Emptying each section leaves the marks of sections that held no text; they must not carry over.
void TfrmNativeDocCompilerMSWord::EmptyDocument(const word::DocumentPtr& Doc)
{
    // ClearDocument runs first, then the whole remaining range is removed.
    TWordHelper::ClearDocument(Doc);
    Doc->range().remove();
}

void TfrmNativeDocCompilerMSWord::InsertBreak(word::Range& R, TZuBreakBefore Break)
{
    // Collapses again, so the break always goes after everything already in the range.
    R.collapse(word::CollapseEnd);
    R.insertBreak(WordBreakType(Break));
}

void TfrmNativeDocCompilerMSWord::InsertTitle(word::Range& R, TZuDoc* Doc)
{
    R.insertParagraphAfter();
    R.collapse(word::CollapseEnd);
    R.insertAfter(Doc->Title);
    // Typed after the previous document's last words, the title took their look (a note reference's
    // small superscript, say) and their list; it has only its style's.
    word::ResetCharacterFormatting(R);
    R.listFormat().removeNumbers();
    // The heading level is the document's depth counted from RootDoc, converted to a 16-bit value.
    if (Options.ApplyHeadingStyles)
        R.setStyle(TWordHelper::HeadingLevelToStyle(std::int16_t(Doc->GetLevel(RootDoc))));
    R.collapse(word::CollapseEnd);
}

void TfrmNativeDocCompilerMSWord::InsertText(word::Range& R, TZuDoc* Doc)
{
    R.insertFile(Doc->GetContentFileName());
    // Trims the active document, which CompileDoc has just checked to be the working file.
    TWordHelper::TrimTrailingEmptyParagraphs(WordApp->activeDocument());
}

// Order matters: the TOC, styles and statistics come before save, and StoreOutput copies the saved
// file. TargetDoc is cleared only after StoreOutput succeeds, so a failure there still lets
// CompileFailed restore the working document.
void TfrmNativeDocCompilerMSWord::AfterCompile()
{
    {
        TWordScreenUpdatingOff screenOff(*WordApp);
        if (Options.GenerateTOC)
            InsertTOC();
        if (TWordHelper::IsWord2003OrLater(*WordApp))
            CopyStylesFromFirstDoc();
        TWordHelper::UpdateDocStatistics(*OutputDoc, *WordApp, TargetDoc);
        TargetDoc->save();
    }
    StoreOutput();
    TargetDoc = nullptr;
}

// At the end of the document, two empty paragraphs, a centred heading, then two more come before
// the table. Otherwise the table goes at the start of the first section. The table uses heading
// styles and hyperlinks, and takes the template format.
void TfrmNativeDocCompilerMSWord::InsertTOC()
{
    word::Selection selection = WordApp->selection();
    if (Options.TOCAtDocEnd) {
        selection.endKey(word::UnitStory, word::Move);
        selection.insertParagraphAfter();
        selection.insertParagraphAfter();
        selection.endKey(word::UnitStory, word::Move);
        selection.typeText(GetLangStr(QStringLiteral("sTOC")));
        selection.paragraphFormat().setAlignment(word::AlignCenter);
        selection.insertParagraphAfter();
        selection.insertParagraphAfter();
        selection.endKey(word::UnitStory, word::Move);
    } else {
        selection.goTo(word::GoToSection, word::GoToFirst);
    }
    word::TablesOfContents tables = TargetDoc->tablesOfContents();
    word::TocOptions options;
    options.useHeadingStyles = true;
    options.useHyperlinks = true;
    tables.add(WordApp->selection().range(), options);
    tables.setFormat(word::TocTemplate);
}

void TfrmNativeDocCompilerMSWord::CopyStylesFromFirstDoc()
{
    // Skipped when there is no output, no target, or no content file for the first document.
    if (Docs.isEmpty() || !OutputDoc || !TargetDoc || !Docs.first()->IsTempContentFileExisting())
        return;
    TWordHelper::CopyStylesFromFile(*WordApp, Docs.first()->GetContentFileName(), TargetDoc);
}

// The saved working file becomes the output's content, dated like the working file so that the Word
// editor showing the output finds nothing left to write back.
void TfrmNativeDocCompilerMSWord::StoreOutput()
{
    const QString working = Project->GetWorkingDocFileName();
    const QString ext = Project->GetWorkingDocExt();
    const QString oldContent = OutputDoc->GetContentFileName();
    // The content takes the working file's extension. For example, an output stored as "rtf" with
    // a "docx" working file gets a new ".docx" content name, and the old file is deleted.
    const QString content = OutputDoc->GetExtLower() == ext ? oldContent : KzHelper.ChangeFileExt(oldContent, ext);
    // An empty or missing working file, or a failed copy, throws, which makes the run fail.
    if (KzHelper.GetFileSize(working) <= 0 || !KzHelper.CopyFile(working, content, true))
        throw vcl::Exception(GetLangStrFmt(QStringLiteral("sDocNotSavedBack"), {OutputDoc->Title}));
    if (content != oldContent) {
        KzHelper.DeleteFile(oldContent, true);
        OutputDoc->Ext = ext;
        OutputDoc->ContentFileName = content;
    }
    TWordHelper::GetDocText(TargetDoc, OutputDoc->FtsText);
    OutputDoc->ContentDirty = true;
    OutputDoc->ContentExtracted = true;
    OutputDoc->SetFileContentModifiedTime(vcl::Now());
    KzHelper.SetFileDateTime(content, KzHelper.GetFileDateTime(working));
}

void TfrmNativeDocCompilerMSWord::CompileFailed()
{
    // std::exchange also clears TargetDoc, so this undo runs at most once per run.
    const word::DocumentPtr target = std::exchange(TargetDoc, nullptr);
    if (!target)
        return;  // nothing was cleared: the working document was never taken
    TWordScreenUpdatingOff screenOff(*WordApp);
    EmptyDocument(target);
    // Puts the output's previous content back into the emptied working document when its file
    // exists, then marks it saved.
    if (OutputDoc->IsTempContentFileExisting()) {
        word::Range end = target->range();
        end.collapse(word::CollapseEnd);
        end.insertFile(OutputDoc->GetContentFileName());
        TWordHelper::TrimTrailingEmptyParagraphs(target);
    }
    target->setSaved(true);
}
