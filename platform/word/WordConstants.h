#pragma once
// Word's enumeration values that callers pass to the object model and get back from it.
namespace word {

// Word's save-format codes used here.
enum SaveFormat : int {
    FormatDocument = 0,  // ".doc" (written as OOXML here; binary .doc is not written)
    FormatRtf = 6,
    FormatUnicodeText = 7,  // UTF-16LE with a byte-order mark
    FormatHtml = 8,
    FormatXmlDocument = 12,  // ".docx"
    FormatPdf = 17,
};

enum SaveChanges : int { DoNotSaveChanges = 0, SaveChangesAlways = -1, PromptToSaveChanges = -2 };

enum BreakType : int {
    SectionBreakNextPage = 2,
    SectionBreakContinuous = 3,
    SectionBreakEvenPage = 4,
    SectionBreakOddPage = 5,
    LineBreak = 6,
    PageBreak = 7,
};

enum CollapseDirection : int { CollapseEnd = 0, CollapseStart = 1 };

enum StoryType : int {
    MainTextStory = 1,
    EvenPagesHeaderStory = 6,
    PrimaryHeaderStory = 7,
    EvenPagesFooterStory = 8,
    PrimaryFooterStory = 9,
    FirstPageHeaderStory = 10,
    FirstPageFooterStory = 11,
};

// Index of a header or footer within a section (HeadersFooters::item).
enum HeaderFooterIndex : int { HeaderFooterPrimary = 1, HeaderFooterFirstPage = 2, HeaderFooterEvenPages = 3 };

enum Unit : int { UnitCharacter = 1, UnitWord = 2, UnitParagraph = 4, UnitLine = 5, UnitStory = 6 };
enum MovementType : int { Move = 0, Extend = 1 };

enum ProtectionType : int {
    NoProtection = -1,
    AllowOnlyRevisions = 0,
    AllowOnlyComments = 1,
    AllowOnlyFormFields = 2,
    AllowOnlyReading = 3,
};

enum Information : int { WithInTable = 12 };

// Where a page's gutter lies (PageSetup::gutterPos).
enum GutterPosition : int { GutterPosLeft = 0, GutterPosTop = 1, GutterPosRight = 2 };

enum GoToItem : int { GoToSection = 0, GoToPage = 1, GoToLine = 3 };
enum GoToDirection : int { GoToFirst = 1, GoToLast = -1, GoToNext = 2, GoToPrevious = 3, GoToAbsolute = 1 };

enum FindWrap : int { FindStop = 0, FindContinue = 1, FindAsk = 2 };

enum ParagraphAlignment : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustify = 3 };

// Colours are BGR integers; automatic is the colour the text's style gives.
inline constexpr int ColorAutomatic = -16777216;

enum BuiltInProperty : int {
    PropertyTitle = 1,
    PropertySubject = 2,
    PropertyAuthor = 3,
    PropertyKeywords = 4,
    PropertyComments = 5,
    PropertyTemplate = 6,
    PropertyLastAuthor = 7,
    PropertyRevision = 8,
    PropertyAppName = 9,
    PropertyTimeLastPrinted = 10,
    PropertyTimeCreated = 11,
    PropertyTimeLastSaved = 12,
    PropertyVbaTotalEdit = 13,
    PropertyPages = 14,
    PropertyWords = 15,
    PropertyCharacters = 16,
    PropertySecurity = 17,
    PropertyCategory = 18,
    PropertyFormat = 19,
    PropertyManager = 20,
    PropertyCompany = 21,
    PropertyBytes = 22,
    PropertyLines = 23,
    PropertyParagraphs = 24,
    PropertyHyperlinkBase = 29,
    PropertyCharsWSpaces = 30,
};

enum TocFormat : int {
    TocTemplate = 0,
    TocClassic = 1,
    TocDistinctive = 2,
    TocFancy = 3,
    TocModern = 4,
    TocFormal = 5,
    TocSimple = 6
};

}  // namespace word
