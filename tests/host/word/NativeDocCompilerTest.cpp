// The compile form: what a compilation writes into the compiled output, and what a failed one leaves.
#include "CompileFixture.h"

#include "platform/word/FaultInjector.h"

namespace {

using testutil::CompileFixture;

class NativeDocCompiler : public CompileFixture {};

const QStringList kToc = {"TOC 1: One", "TOC 1: Two", "TOC 1: Part", "TOC 2: Three", "TOC 2: Four"};
const QStringList kBody = {"Heading 1: One", "Normal: Opening line of chapter one.", "Heading 1: Two", "Normal: <break>",
                           "Heading 1: Part", "Normal: <break>", "Heading 2: Three", "Normal: Wide table.<break>",
                           "Normal: Third text.<break>", "Heading 2: Four", "Normal: Fourth text."};
const QStringList kSections = {"2/0", "2/1", "2/0", "0/0"};

struct OptionsCase {
    const char* name;
    void (*change)(TZuCompileOptions&);
    QStringList paragraphs;
};

// Each case compiles after the previous one: a compilation never depends on what was there before.
TEST_F(NativeDocCompiler, EachOptionShapesTheOutput)
{
    const OptionsCase cases[] = {
        {"defaults", [](TZuCompileOptions&) {}, kToc + kBody},
        {"all documents", [](TZuCompileOptions& o) { o.VisibleDocsOnly = o.ExplicitlyIncludedOnly = false; },
         kToc + QStringList{"TOC 1: Hidden", "TOC 2: Under", "TOC 1: Cut", "TOC 2: Below"} + kBody +
             QStringList{"Heading 1: Hidden", "Heading 2: Under", "Normal: Under text.", "Heading 1: Cut",
                         "Heading 2: Below", "Normal: Below text."}},
        {"included only", [](TZuCompileOptions& o) { o.VisibleDocsOnly = false; },
         kToc + QStringList{"TOC 1: Hidden", "TOC 2: Under"} + kBody +
             QStringList{"Heading 1: Hidden", "Heading 2: Under", "Normal: Under text."}},
        {"visible only", [](TZuCompileOptions& o) { o.ExplicitlyIncludedOnly = false; },
         kToc + QStringList{"TOC 1: Cut", "TOC 2: Below"} + kBody +
             QStringList{"Heading 1: Cut", "Heading 2: Below", "Normal: Below text."}},
        {"no titles", [](TZuCompileOptions& o) { o.IncludeTitles = false; },
         {"TOC 1: No table of contents entries found.", "Normal: Opening line of chapter one.", "Normal: <break>",
          "Normal: <break>", "Normal: Wide table.<break>", "Normal: Third text.<break>", "Normal: Fourth text."}},
        {"plain titles", [](TZuCompileOptions& o) { o.ApplyHeadingStyles = false; },
         {"TOC 1: No table of contents entries found.", "Normal: One", "Normal: Opening line of chapter one.",
          "Normal: Two", "Normal: <break>", "Normal: Part", "Normal: <break>", "Normal: Three",
          "Normal: Wide table.<break>", "Normal: Third text.<break>", "Normal: Four", "Normal: Fourth text."}},
        {"no table of contents", [](TZuCompileOptions& o) { o.GenerateTOC = false; }, kBody},
        {"table of contents at the end", [](TZuCompileOptions& o) { o.TOCAtDocEnd = true; },
         kBody + QStringList{"Normal: Table Of Content"} + kToc},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TZuCompileOptions options;
        options.RootDoc = Drafts();
        c.change(options);
        Compile(options);
        EXPECT_EQ(OutputParagraphs(), c.paragraphs);
        EXPECT_EQ(OutputSections(), kSections);
    }
}

// Without texts a document's own sections go with it; only the breaks before documents remain.
TEST_F(NativeDocCompiler, TitlesOnlyKeepTheBreaksBeforeDocuments)
{
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    options.IncludeTexts = false;
    Compile(options);
    EXPECT_EQ(OutputParagraphs(), kToc + QStringList({"Heading 1: One", "Heading 1: Two", "Normal: <break>",
                                                      "Heading 1: Part", "Normal: <break>", "Heading 2: Three",
                                                      "Normal: <break>", "Heading 2: Four"}));
    EXPECT_EQ(OutputSections(), QStringList({"2/0", "2/0", "0/0"}));
}

}  // namespace
