#pragma once
// A project to compile: under Drafts, One (text), Two (no content), the folder Part (a next-page
// section break before it) holding Three (a page break before it; a landscape section of its own,
// then its text) and Four (a continuous section break before it); Hidden (not visible) with Under;
// Cut (excluded from output) with Below.
// Word's working document is the project's working file, active; the compile form is installed.
#include "views/CompileFormsU.h"
#include "platform/word/Documents.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "WordEditorFixture.h"

#include <QStringList>

namespace testutil {

class CompileFixture : public WordEditorFixture {
protected:
    TZuDoc* part = nullptr;
    TZuDoc* three = nullptr;
    TZuDoc* four = nullptr;
    word::DocumentPtr working;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WordEditorFixture::SetUp());
        part = AddStored(Drafts(), "Part", true);
        part->BreakBefore = bbSecBrNextPg;
        three = AddStored(part, "Three");
        three->BreakBefore = bbPageBreak;
        StoreContent(three, MakeDocx("three.docx", "Third text.", [](const word::DocumentPtr& doc) {
                         doc->content().insertAfter(QStringLiteral("Wide table."));
                         word::Range end = doc->content();
                         end.collapse(word::CollapseEnd);
                         end.insertBreak(word::SectionBreakNextPage);
                         word::PageSetup setup = doc->sections().item(1).pageSetup();
                         setup.orientation = 1;
                         std::swap(setup.pageWidth, setup.pageHeight);
                         doc->sections().item(1).setPageSetup(setup);
                     }));
        four = AddStored(part, "Four");
        four->BreakBefore = bbSecBrContinuous;
        StoreContent(four, MakeDocx("four.docx", "Fourth text."));
        TZuDoc* hidden = AddStored(Drafts(), "Hidden");
        hidden->Visible = false;
        StoreContent(AddStored(hidden, "Under"), MakeDocx("under.docx", "Under text."));
        TZuDoc* cut = AddStored(Drafts(), "Cut");
        cut->IncludedInOutput = false;
        StoreContent(AddStored(cut, "Below"), MakeDocx("below.docx", "Below text."));
        working = blank;
        working->saveAs(project->GetWorkingDocFileName(), word::FormatXmlDocument);
        RegisterCompileForms();
    }

    TZuDoc* Output() const { return project->GetExportFolder(); }

    void Compile(const TZuCompileOptions& options)
    {
        op.CompileToExportFolder(project.get(), Output(), false, options, Drafts());
    }

    // The stored output opened afresh: "Style: text" per paragraph that is not empty, breaks shown as
    // "<break>", table of contents entries without their page numbers.
    QStringList OutputParagraphs()
    {
        word::DocumentPtr doc = app.documents().open(Output()->GetContentFileName(), {.visible = false});
        QStringList lines;
        word::Paragraphs paragraphs = doc->paragraphs();
        for (int i = 1; i <= paragraphs.count(); ++i) {
            word::Paragraph p = paragraphs.item(i);
            QString text = p.range().text();
            text.chop(text.endsWith(QLatin1Char('\r')) ? 1 : 0);
            text.replace(QLatin1Char('\f'), QStringLiteral("<break>"));
            text = text.section(QLatin1Char('\t'), 0, 0);
            if (!text.isEmpty())
                lines << p.style().nameLocal() + ": " + text;
        }
        doc->close(word::DoNotSaveChanges);
        return lines;
    }
    // Each section of the stored output: how it starts and its orientation ("2/0").
    QStringList OutputSections()
    {
        word::DocumentPtr doc = app.documents().open(Output()->GetContentFileName(), {.visible = false});
        QStringList lines;
        for (int i = 1; i <= doc->sections().count(); ++i) {
            const word::PageSetup setup = doc->sections().item(i).pageSetup();
            lines << QStringLiteral("%1/%2").arg(setup.sectionStart).arg(setup.orientation);
        }
        doc->close(word::DoNotSaveChanges);
        return lines;
    }
};

}  // namespace testutil
