/*
 * Reads RTF bytes into DocumentContent in one pass. RtfTokenizer yields the tokens, and RtfReader
 * keeps a stack of State copies, one per open group, so formatting words end with their group.
 * Each group's destination decides where text and words go. Body and story destinations build
 * RtfParagraph objects, while the font, colour, style, list, revision and info tables fill lookup
 * members that later words index. Body paragraphs go out through EmitParagraph, or wait in
 * RtfTables until their table ends. Notes, comments, headers and text boxes collect their
 * paragraphs apart and are built into their own documents when their group closes.
 */
#include "platform/word/formats/RtfReader.h"

#include "platform/vcl/Encoding.h"
#include "platform/word/CharacterFormats.h"
#include "platform/word/RaisedText.h"
#include "platform/word/formats/StyleNames.h"
#include "platform/word/formats/ContentBuilder.h"
#include "platform/word/formats/Fields.h"
#include "platform/word/formats/FileNumbers.h"
#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/RtfBorders.h"
#include "platform/word/formats/RtfParagraphs.h"
#include "platform/word/formats/RtfRules.h"
#include "platform/word/formats/RubyFields.h"
#include "platform/word/formats/RtfTables.h"
#include "platform/word/formats/TabStops.h"
#include "platform/word/formats/RtfTokenizer.h"
#include "platform/word/formats/RtfVocabulary.h"

#include "platform/word/FieldContent.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/NoteContent.h"

#include <QColor>
#include <QTextDocument>
#include <QHash>
#include <QSet>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace word::formats {

namespace {

using namespace rtf;

constexpr int kMaxDepth = 1000;  // deeper nesting is not a document but an attack on the stack

// Says where the current group's text and words go; each State carries one, and nested groups
// inherit it until a destination word changes it.
enum class Dest {
    Body,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    StyleEntry,
    Info,
    InfoText,
    InfoDate,
    HeaderFooter,
    FieldInstruction,
    Picture,
    Footnote,
    Annotation,
    Marker,
    ListTable,
    LevelText,
    ListOverrideTable,
    RevisionTable,
    Shape,
    ShapeText,
    ShapePropertyName,
    ShapePropertyValue
};

// Destinations whose text is text of the document: the main text, a note's, a comment's, a header's,
// a text box's.
bool HoldsText(Dest dest)
{
    // Pictures, notes, markers and page breaks are added to the text only where this holds.
    return dest == Dest::Body || dest == Dest::Footnote || dest == Dest::Annotation || dest == Dest::HeaderFooter ||
           dest == Dest::ShapeText;
}

// A SHAPE field only wraps the drawing in its result (LibreOffice writes shapes so): the drawing is
// read, the field is not kept.
bool ShapeField(const QStringList& words)
{
    // Matches only an instruction that is the single word SHAPE, in any case.
    return words.size() == 1 && words.first().compare(QLatin1String("SHAPE"), Qt::CaseInsensitive) == 0;
}

// The tracked change a run's words describe.
struct RevisionWords {
    // The author numbers index revisionAuthors_; the dates stay packed until UnpackedDate turns
    // them into date-times.
    int type = 0;  // 0 none, else a RevisionType
    int author = 0, deletingAuthor = 0;
    long long date = 0, deletionDate = 0;
    int formatAuthor = -1;  // \crauth: who changed the formatting (-1: nobody)
    long long formatDate = 0;
};

// The formatting and context in force for one group. pushGroup copies the parent's State, so a
// change lasts until its group ends.
struct State {
    Dest dest = Dest::Body;
    QTextCharFormat chars;
    QString charStyle;
    QTextBlockFormat block;
    int paragraphStyle = 0;
    bool inTable = false;
    int itap = 0;  // \itap: how deep in nested tables (0: as \intbl says)
    int uc = 1;
    int field = -1;        // index of the field whose group this is (or lies in)
    int fieldResult = -1;  // index of the field kept as a field whose result this is
    std::optional<LinkTarget> link;
    RevisionWords revision;
    // The \ls and \ilvl of the paragraph being written; openParagraph resolves them through
    // overrides_ and lists_.
    int listOverride = 0, listLevel = 0;
    int paragraphChangeAuthor = -1;  // \prauth: who changed the paragraph's formatting
    long long paragraphChangeDate = 0;
    rtf::BorderSide borderSide;                           // the paragraph border side that border words describe
    QTextOption::TabType tabType = QTextOption::LeftTab;  // of the next tab stop (\tqr, \tqc)
    QChar tabLeader;                                      // of the next tab stop (\tldot ...)
};

// One \list entry of the list table; \ilvl indexes its levels.
struct RtfList {
    int id = 0;
    QList<ListLevel> levels;
};

// listId ties the override to an RtfList, and ls is the number that paragraphs' \ls words give.
struct RtfListOverride {
    int listId = 0, ls = 0;
    int levelsSeen = 0;       // \lfolevel entries so far
    QHash<int, int> startAt;  // level -> the number it starts anew at
};

// One \field group. State::field and State::fieldResult index it in fields_.
struct Field {
    QString instruction;
    bool tableOfContents = false;
    int depth = 0;         // the group depth of the field's own group
    bool kept = false;     // neither a link nor a table of contents: kept as a field
    bool hadText = false;  // its result put characters in
    bool locked = false;   // \fldlock: keeps its result when fields are updated
};

// A style sheet entry with the numbers of its base and next styles, which become names only once
// the whole sheet is read.
struct StyleEntry {
    StyleDefinition style;
    int number = 0, basedOn = -1, next = -1;
};

// Destinations whose whole group is ignored: destination() gives them Dest::Skip, control() then
// drops their words, and text() discards their text.
const QSet<QByteArray>& SkippedDestinations()
{
    static const QSet<QByteArray> words = {"listtext",
                                           "pntext",
                                           "pn",
                                           "xe",
                                           "tc",
                                           "txe",
                                           "rxe",
                                           "ftnsep",
                                           "ftnsepc",
                                           "ftncn",
                                           "aftnsep",
                                           "aftnsepc",
                                           "aftncn",
                                           "nonshppict",
                                           "private",
                                           "objdata",
                                           "objclass",
                                           "objname",
                                           "objalias",
                                           "objsect",
                                           "objitem",
                                           "objtopic",
                                           "objtime",
                                           "comment",
                                           "rsidtbl",
                                           "generator",
                                           "xmlnstbl",
                                           "themedata",
                                           "colorschememapping",
                                           "datastore",
                                           "latentstyles",
                                           "pgdsctbl",
                                           "template",
                                           "userprops",
                                           "mmathPr",
                                           "fldtype",
                                           "nonesttables"};
    return words;
}

// Holds all parse state as members. read() consumes the tokens, and finishBody ends it by handing
// the last section to the builder.
class RtfReader {
public:
    RtfReader(const QByteArray& bytes, DocumentContent& content) : tokens_(bytes), content_(content), builder_(content)
    {
        // Style number 0 names the content's built-in normal style until a style sheet says
        // otherwise, so paragraphs without \s get it.
        styleNames_.insert(0, FindBuiltInStyle(content.styles, StyleNormal)->name);
    }

    void read()
    {
        RtfToken token = tokens_.next();
        // The first token must open a group and the next must be the word rtf.
        if (token.kind != RtfToken::GroupStart || tokens_.next().word != "rtf")
            ThrowReadError(QStringLiteral("The document is damaged and cannot be read (it does not start as RTF)."));
        // The document's own group gets the first State. Its closing brace empties the stack,
        // which ends the loop below even if tokens remain.
        stack_.push_back(State{});
        for (token = tokens_.next(); token.kind != RtfToken::End && !stack_.empty(); token = tokens_.next()) {
            switch (token.kind) {
            case RtfToken::GroupStart:
                pushGroup();
                break;
            case RtfToken::GroupEnd:
                popGroup();
                break;
            case RtfToken::Control:
                control(token);
                break;
            case RtfToken::Text:
                // Plain text bytes are taken as Latin-1 here; \' bytes go through hexByte instead.
                // The raw bytes are passed on for picture hex.
                text(QString::fromLatin1(token.word), token.word);
                break;
            case RtfToken::End:
                break;
            }
        }
        // finishBody also runs when the tokens end with groups still open, so a cut-off document
        // keeps what was read.
        finishBody();
    }

private:
    State& state() { return stack_.back(); }

    // ---- groups -------------------------------------------------------------------------------

    void pushGroup()
    {
        if (stack_.size() >= kMaxDepth)
            ThrowReadError(QStringLiteral("The document is damaged and cannot be read (its groups nest too deep)."));
        // The new group starts as a copy of its parent's state; groupStart_ lets its first word be
        // read as a destination.
        stack_.push_back(stack_.back());
        starred_ = false;
        groupStart_ = true;
    }

    void popGroup()
    {
        // The ended state is copied before popping, because finishDestination and the field check
        // below still need its destination, formatting and field index.
        const State ended = stack_.back();
        stack_.pop_back();
        groupStart_ = false;
        finishDestination(ended);
        // A field ends only when the group that held \field closes. The field's depth is the stack
        // size when \field came, one more than after this pop. Its \fldinst and \fldrslt groups
        // share the field index but close deeper.
        if (ended.field >= 0 && fields_[ended.field].depth == int(stack_.size()) + 1) {
            // Leaving a table-of-contents field stops later paragraphs from taking its settings.
            if (fields_[ended.field].tableOfContents)
                toc_.reset();
            endField(ended.field);
        }
    }

    void finishDestination(const State& ended)
    {
        // Nested groups of the same destination, such as a font entry's own braces inside the font
        // table, finish it only when the outermost one closes.
        const bool parentSame = !stack_.empty() && stack_.back().dest == ended.dest;
        if (parentSame)
            return;
        switch (ended.dest) {
        case Dest::FontTable:
            addFont();
            break;
        case Dest::StyleEntry:
            finishStyleEntry(ended);
            break;
        case Dest::StyleSheet:
            finishStyleSheet();
            break;
        case Dest::InfoText:
            *infoTarget_ = collected_;
            break;
        case Dest::InfoDate:
            *dateTarget_ = QDateTime(QDate(date_[0], date_[1], date_[2]), QTime(date_[3], date_[4], date_[5])).toUTC();
            break;
        case Dest::HeaderFooter:
            finishHeaderFooter();
            break;
        case Dest::Picture:
            finishPicture(ended);
            break;
        case Dest::Footnote:
            finishFootnote();
            break;
        case Dest::Annotation:
            finishAnnotation();
            break;
        case Dest::Marker:
            finishMarker();
            break;
        case Dest::LevelText:
            finishLevelText();
            break;
        case Dest::Shape:
            finishShape();
            break;
        case Dest::ShapeText:
            finishShapeText();
            break;
        case Dest::ShapePropertyName:
            // The name is kept so that the value group that follows knows which property it fills.
            shape_.property = collected_.trimmed();
            break;
        case Dest::ShapePropertyValue:
            shapePropertyValue();
            break;
        default:
            break;
        }
    }

    // A destination word begins a group of another kind.
    bool destination(const QByteArray& word)
    {
        State& s = state();
        // begin switches this group to the destination and drops any text collected for the
        // previous one.
        auto begin = [&](Dest dest) {
            s.dest = dest;
            collected_.clear();
            return true;
        };
        if (word == "fonttbl")
            return begin(Dest::FontTable);
        if (word == "colortbl") {
            colors_.clear();
            colorDefined_ = false;
            return begin(Dest::ColorTable);
        }
        if (word == "stylesheet") {
            s.chars = {};
            s.block = {};
            return begin(Dest::StyleSheet);
        }
        if (word == "info") {
            infoGroup_ = int(stack_.size());
            return begin(Dest::Info);
        }
        // infoText and infoDate give targets only inside \info, so a \title elsewhere is not taken
        // as a property.
        if (QString* target = infoText(word)) {
            infoTarget_ = target;
            return begin(Dest::InfoText);
        }
        if (QDateTime* target = infoDate(word)) {
            dateTarget_ = target;
            date_ = {0, 0, 0, 0, 0, 0};
            return begin(Dest::InfoDate);
        }
        // kHeaders and kFooters give the header or footer kind; headerIsFooter_ is set when only
        // kFooters knows the word.
        if (ValueFor(kHeaders, word.constData(), -1) >= 0 || ValueFor(kFooters, word.constData(), -1) >= 0) {
            headerIsFooter_ = ValueFor(kHeaders, word.constData(), -1) < 0;
            headerKind_ = ValueFor(headerIsFooter_ ? kFooters : kHeaders, word.constData(), 0);
            // The body's character formatting does not carry into the header's text.
            s.chars = {};
            beginStory(Dest::HeaderFooter);
            return begin(Dest::HeaderFooter);
        }
        if (word == "footnote" || word == "annotation") {
            const Dest story = word == "footnote" ? Dest::Footnote : Dest::Annotation;
            beginStory(story);
            return begin(story);
        }
        // Comment and bookmark words whose group holds a single value; finishMarker uses marker_
        // to decide where that value goes.
        if (word == "atnid" || word == "atnauthor" || word == "atndate" || word == "atrfstart" || word == "atrfend" ||
            word == "atnref" || word == "bkmkstart" || word == "bkmkend") {
            marker_ = word;
            return begin(Dest::Marker);
        }
        if (word == "listtable")
            return begin(Dest::ListTable);
        if (word == "leveltext" && s.dest == Dest::ListTable)
            return begin(Dest::LevelText);
        // \levelnumbers is skipped, because finishLevelText finds the number places from the codes
        // in \leveltext.
        if (word == "levelnumbers" && s.dest == Dest::ListTable)
            return begin(Dest::Skip);
        if (word == "listoverridetable")
            return begin(Dest::ListOverrideTable);
        if (word == "revtbl") {
            revisionAuthors_.clear();
            return begin(Dest::RevisionTable);
        }
        // \fldinst keeps the field index and the collected text, so instruction text is appended
        // to fields_ through State::field.
        if (word == "fldinst") {
            s.dest = Dest::FieldInstruction;
            return true;
        }  // what came before stays
        // \fldrslt stays in the current destination; startFieldResult decides whether the result
        // is a link, a table of contents or a kept field.
        if (word == "fldrslt") {
            startFieldResult();
            return true;
        }
        // Each picture starts with empty data, no kind, no size and 100 percent scale, so nothing
        // carries over from an earlier picture.
        if (word == "pict") {
            picture_.clear();
            pictureHex_.clear();
            pictureKind_.clear();
            pictureSize_ = {};
            pictureScale_ = {100, 100};
            return begin(Dest::Picture);
        }
        if (word == "shppict")
            return true;  // holds the \pict we read
        if (word == "picprop" && s.dest == Dest::Picture)
            return true;  // the picture's shape properties
        // Shape properties inside a picture's \picprop are read like a shape's own, for example
        // its description as alternative text.
        if ((word == "sn" || word == "sv") && s.dest == Dest::Picture)
            return begin(word == "sn" ? Dest::ShapePropertyName : Dest::ShapePropertyValue);
        if (word == "mmath") {  // what other readers show of it (its picture or text) is read; the equation is not kept
            content_.unkept.add(QStringLiteral("equations (what they show is kept)"));
            return true;
        }
        if (word == "object") {  // its result (a picture or text) is read as the text; the object is not kept
            content_.unkept.add(QStringLiteral("embedded objects (their last look is kept)"));
            return true;
        }
        if (word == "nesttableprops")
            return true;  // a nested row's definition and end
        // A new shape remembers the destination it stands in; finishShape and \shprslt go back to
        // it.
        if (word == "shp") {
            shape_ = ShapeRead{};
            shape_.outer = s.dest;
            pictureAlt_.clear();
            pictureTitle_.clear();
            return begin(Dest::Shape);
        }
        if (word == "shpinst" && s.dest == Dest::Shape)
            return true;
        if (word == "sn" && s.dest == Dest::Shape)
            return begin(Dest::ShapePropertyName);
        if (word == "sv" && s.dest == Dest::Shape)
            return begin(Dest::ShapePropertyValue);
        if (word == "shptxt" && s.dest == Dest::Shape) {
            shape_.text = true;
            beginStory(Dest::ShapeText);
            return begin(Dest::ShapeText);
        }
        if (word == "shprslt" && s.dest == Dest::Shape) {
            // What other readers show in the shape's place: wanted only when the shape gave nothing.
            if (shape_.text || shape_.picture || rtf::IsRule(shape_.look))
                return begin(Dest::Skip);
            shape_.result = true;
            // The result's content is read in the shape's place, so it lands in the text around
            // the shape.
            s.dest = shape_.outer;
            return true;
        }
        if (SkippedDestinations().contains(word))
            return begin(Dest::Skip);
        // false: the word is not a destination, and control() handles it as an ordinary word.
        return false;
    }

    QString* infoText(const QByteArray& word)
    {
        if (state().dest != Dest::Info)
            return nullptr;
        DocumentProperties& p = content_.properties;
        const std::pair<const char*, QString*> texts[] = {{"title", &p.title},       {"subject", &p.subject},
                                                          {"author", &p.author},     {"manager", &p.manager},
                                                          {"company", &p.company},   {"operator", &p.lastAuthor},
                                                          {"category", &p.category}, {"keywords", &p.keywords},
                                                          {"doccomm", &p.comments},  {"hlinkbase", &p.hyperlinkBase}};
        for (const auto& [name, field] : texts)
            if (word == name)
                return field;
        return nullptr;
    }

    QDateTime* infoDate(const QByteArray& word)
    {
        if (state().dest != Dest::Info)
            return nullptr;
        DocumentProperties& p = content_.properties;
        return word == "creatim"   ? &p.created
               : word == "revtim"  ? &p.modified
               : word == "printim" ? &p.lastPrinted
                                   : nullptr;
    }

    // ---- control words ------------------------------------------------------------------------

    void control(const RtfToken& token)
    {
        const QByteArray& word = token.word;
        // groupStart_ holds only for the first word after an opening brace. It is cleared here so
        // that no later word can start a destination.
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        // \* marks the next word as an optional destination and keeps groupStart_, so in {\*\foo
        // ...} \foo is still at the group's start.
        if (word == "*") {
            starred_ = true;
            groupStart_ = atGroupStart;
            return;
        }
        if (word == "'") {
            hexByte(token);
            return;
        }
        if (word == "u") {
            unicodeChar(token.parameter);
            return;
        }
        // Any other control word cancels the fallback characters still to be skipped.
        skipAfterUnicode_ = 0;
        // \bin's bytes are taken from the tokenizer in every destination, including skipped ones,
        // so binary data is never read as tokens; only a picture keeps them.
        if (word == "bin") {
            const QByteArray data = tokens_.takeBinary(token.parameter);
            if (state().dest == Dest::Picture)
                picture_ += data;
            return;
        }
        if (state().dest == Dest::Skip)
            return;
        // Only the first word after an opening brace may change the destination.
        if (atGroupStart && destination(word)) {
            starred_ = false;
            return;
        }
        // In the style sheet, \s, \cs and \ts may follow \*, as in {\*\cs1 ...}, and must still
        // start an entry.
        const bool styleEntry = state().dest == Dest::StyleSheet && (word == "s" || word == "cs" || word == "ts");
        if (starred_ && atGroupStart && !styleEntry) {  // an optional destination we do not know
            state().dest = Dest::Skip;
            starred_ = false;
            return;
        }
        starred_ = false;
        if (word == "field") {
            // The field's depth is the stack size now; popGroup compares it to find the end of the
            // field's own group.
            fields_.push_back(Field{QString(), false, int(stack_.size()), false, false, false});
            state().field = int(fields_.size()) - 1;
            return;
        }
        if (word == "fldlock") {
            if (state().field >= 0)
                fields_[size_t(state().field)].locked = true;
            return;
        }
        // The handlers are tried in this order and the first that claims the word wins. So \f is a
        // font number inside the font table but a font change in text. Words that no handler
        // claims may still be symbol characters.
        if (!(destinationData(word, token) || tableWord(word, token) || sectionWord(word, token) ||
              documentWord(word, token) || paragraphWord(word, token) || characterWord(word, token)))
            specialCharacter(word);
    }

    // Words that belong to the destination being read rather than to the text.
    bool destinationData(const QByteArray& word, const RtfToken& token)
    {
        switch (state().dest) {
        // Inside the font table every word is claimed here. \f first stores the previous font's
        // name, then sets the number that the next name belongs to.
        case Dest::FontTable:
            if (word == "f") {
                addFont();
                fontNumber_ = token.parameter;
            }
            return true;
        case Dest::ColorTable:
            colorWord(word, token.parameter);
            return true;
        case Dest::InfoDate: {
            const char* parts[] = {"yr", "mo", "dy", "hr", "min", "sec"};
            for (int i = 0; i < 6; ++i)
                if (word == parts[i])
                    date_[i] = token.parameter;
            return true;
        }
        // Inside \info every word is claimed, so none of its words reach the formatting handlers.
        case Dest::Info:
            if (word == "version")
                content_.properties.revision = token.parameter;
            else if (word == "edmins")
                content_.properties.totalEditingMinutes = token.parameter;
            return true;
        case Dest::Picture:
            pictureWord(word, token.parameter);
            return true;
        case Dest::StyleSheet:
        case Dest::StyleEntry:
            // Style words other than an entry's own fall through to the formatting handlers, which
            // fill the state that becomes the entry's formats.
            return styleWord(word, token.parameter);
        case Dest::ListTable:
            listWord(word, token.parameter);
            return true;
        case Dest::ListOverrideTable:
            listOverrideWord(word, token.parameter);
            return true;
        case Dest::Shape:
            // Words that TakeShapeWord claims go into the shape's look; the others go on to the
            // remaining handlers.
            return rtf::TakeShapeWord(shape_.look, word, token.parameter);
        case Dest::Footnote:
            // \ftnalt makes the note an endnote but does not claim the word.
            if (word == "ftnalt")
                noteKind_ = NoteKind::Endnote;
            return false;
        default:
            return false;
        }
    }

    void listWord(const QByteArray& word, int value)
    {
        // Maps \levelnfc numbers to Qt list styles; numbers not in the table fall back to decimal.
        constexpr Term formats[] = {
            {int(QTextListFormat::ListDecimal), "0"},    {int(QTextListFormat::ListUpperRoman), "1"},
            {int(QTextListFormat::ListLowerRoman), "2"}, {int(QTextListFormat::ListUpperAlpha), "3"},
            {int(QTextListFormat::ListLowerAlpha), "4"}, {int(QTextListFormat::ListDisc), "23"}};
        // Words before the first \list, and level words before the first \listlevel of the latest
        // list, are ignored.
        if (word == "list") {
            lists_.append(RtfList{});
        } else if (lists_.isEmpty()) {
            return;
        } else if (word == "listlevel") {
            ListLevel level;
            // A level's number is its position in its list, counting from 0.
            level.level = int(lists_.last().levels.size());
            lists_.last().levels.append(level);
        } else if (word == "listid") {
            lists_.last().id = value;
        } else if (lists_.last().levels.isEmpty()) {
            return;
        } else if (word == "levelnfc") {  // 255: no number, as outline levels have
            lists_.last().levels.last().style = value == 255 ? QTextListFormat::ListStyleUndefined
                                                             : QTextListFormat::Style(ValueFor(
                                                                   formats, QByteArray::number(value).constData(),
                                                                   int(QTextListFormat::ListDecimal)));
        } else if (word == "levelstartat") {
            lists_.last().levels.last().start = value;
        } else if (word == "levellegal") {
            lists_.last().levels.last().legal = value != 0;
        } else if (word == "f") {
            lists_.last().levels.last().bulletFont = fonts_.value(value);
        }
    }

    // "\'02\'00." : a length, then the text with the level's number where a code below 9 stands.
    void finishLevelText()
    {
        if (lists_.isEmpty() || lists_.last().levels.isEmpty() || collected_.isEmpty())
            return;
        ListLevel& level = lists_.last().levels.last();
        // The first character is a length. For the codes 2, 0 and '.', the length is 2, so the
        // text is code 0 followed by the dot.
        QString text = collected_.mid(1, collected_.at(0).unicode());
        collected_.clear();
        // A bullet level keeps its text as the bullet; the text "o" shows as a circle, and any
        // other text as a disc.
        if (IsBullet(level.style)) {
            level.bullet = text;
            level.style = text == QLatin1String("o") ? QTextListFormat::ListCircle : QTextListFormat::ListDisc;
            return;
        }
        // The codes name levels from 0; the level text names them from %1.
        QString withPlaceholders;
        // Code 0 becomes %1, code 1 becomes %2, and so on, so the code 0 followed by '.' becomes
        // "%1.".
        for (const QChar c : std::as_const(text))
            withPlaceholders += c.unicode() < 9 ? QStringLiteral("%%1").arg(c.unicode() + 1) : QString(c);
        SplitLevelText(withPlaceholders, level);
    }

    // \listoverride entries: the list each \ls numbers with, and the levels it starts anew
    // (\lfolevel with \listoverridestartat and \levelstartat).
    void listOverrideWord(const QByteArray& word, int value)
    {
        if (word == "listoverride") {
            overrides_.append(RtfListOverride{});
        } else if (overrides_.isEmpty()) {
            return;
        } else if (word == "listid") {
            overrides_.last().listId = value;
        } else if (word == "ls") {
            overrides_.last().ls = value;
        } else if (word == "lfolevel") {
            // levelsSeen counts the \lfolevel entries so far, so levelsSeen - 1 is the level that
            // the following words describe.
            ++overrides_.last().levelsSeen;
        } else if (word == "listoverridestartat" && overrides_.last().levelsSeen > 0) {
            // \listoverridestartat marks the level as restarting at 1 until \levelstartat gives
            // the number. A \levelstartat for a level not so marked is ignored.
            overrides_.last().startAt.insert(overrides_.last().levelsSeen - 1, 1);
        } else if (word == "levelstartat" && overrides_.last().startAt.contains(overrides_.last().levelsSeen - 1)) {
            overrides_.last().startAt[overrides_.last().levelsSeen - 1] = value;
        }
    }

    const RtfListOverride* overrideOf(int ls) const
    {
        // The first override with that \ls number wins.
        for (const RtfListOverride& override : overrides_)
            if (override.ls == ls)
                return &override;
        return nullptr;
    }

    // The list a paragraph's \ls names, or nullptr.
    const RtfList* listOf(int ls) const
    {
        // A \ls without an override, or an override naming no known list, gives nullptr.
        if (const RtfListOverride* override = overrideOf(ls))
            for (const RtfList& list : lists_)
                if (list.id == override->listId)
                    return &list;
        return nullptr;
    }

    void colorWord(const QByteArray& word, int value)
    {
        if (word == "red")
            pendingColor_.setRed(value);
        else if (word == "green")
            pendingColor_.setGreen(value);
        else if (word == "blue")
            pendingColor_.setBlue(value);
        else
            return;
        // Only \red, \green and \blue mark the entry as defined. An entry that ends without them
        // becomes an invalid QColor, the automatic colour.
        colorDefined_ = true;
    }

    void pictureWord(const QByteArray& word, int value)
    {
        // The last blip word names the kind, and finishPicture drops a picture without one.
        // \picwgoal and \pichgoal are twips stored as points (2880 gives 144); \picscalex and
        // \picscaley are percentages that finishPicture applies.
        if (word == "pngblip" || word == "jpegblip" || word == "emfblip" || word == "wmetafile" || word == "dibitmap")
            pictureKind_ = word;
        else if (word == "picwgoal")
            pictureSize_.setWidth(value / 20.0);
        else if (word == "pichgoal")
            pictureSize_.setHeight(value / 20.0);
        else if (word == "picscalex")
            pictureScale_.setWidth(value);
        else if (word == "picscaley")
            pictureScale_.setHeight(value);
    }

    // A style sheet entry's own words; its formatting words go to the formatting handlers.
    bool styleWord(const QByteArray& word, int value)
    {
        // \s, \cs or \ts opens an entry with its number and kind; its name is the text collected
        // until the entry ends. \outlinelevel 0 becomes heading level 1, and 8 becomes 9.
        if (word == "s" || word == "cs" || word == "ts") {
            state().dest = Dest::StyleEntry;
            styleEntry_ = StyleEntry{};
            styleEntry_.number = value;
            styleEntry_.style.type = word == "s"    ? StyleType::Paragraph
                                     : word == "cs" ? StyleType::Character
                                                    : StyleType::Table;
            collected_.clear();
        } else if (word == "sbasedon") {
            styleEntry_.basedOn = value;
        } else if (word == "snext") {
            styleEntry_.next = value;
        } else if (word == "outlinelevel") {
            // Levels 0-8 are headings; anything else is body text.
            styleEntry_.style.outlineLevel = value >= 0 && value <= 8 ? value + 1 : 0;
        } else {
            return false;
        }
        return true;
    }

    bool characterWord(const QByteArray& word, const RtfToken& token)
    {
        QTextCharFormat& f = state().chars;
        // A word with no parameter, or with a non-zero one, turns its property on: \b and \b1 set
        // bold, while \b0 clears it.
        const bool on = !token.hasParameter || token.parameter != 0;
        if (word == "b")
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        else if (word == "i")
            f.setFontItalic(on);
        else if (word == "strike")
            f.setFontStrikeOut(on);
        else if (word == "striked")
            SetDoubleStrike(f, on);
        else if (word == "v")
            f.setProperty(HiddenTextProperty, on);
        else if (word == "rtlch" || word == "ltrch")
            f.setProperty(RightToLeftRunProperty, word == "rtlch");
        else if (word == "caps" || word == "scaps")
            capitals(f, word == "caps" ? QFont::AllUppercase : QFont::SmallCaps, on);
        else if (word == "highlight")
            SetHighlight(f, NearestHighlight(colors_.value(token.parameter)));
        else if (word == "chcbpat") {
            const QColor c = colors_.value(token.parameter);
            // An index past the colour table gives an invalid colour, which clears the background.
            c.isValid() ? f.setBackground(c) : f.setBackground(Qt::NoBrush);
        } else if (word == "expndtw")
            SetCharacterSpacing(f, FileLength(token.parameter / 20.0));
        else if (word == "expnd")
            SetCharacterSpacing(f, FileLength(token.parameter / 4.0));
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" || word == "ulth")
            f.setFontUnderline(on);
        else if (word == "ulnone")
            f.setFontUnderline(false);
        else if (word == "f") {
            // A font number missing from the font table leaves the family as it was.
            if (fonts_.contains(token.parameter))
                f.setFontFamilies(QStringList{fonts_.value(token.parameter)});
        } else if (word == "fs")
            f.setFontPointSize(FileFontSize(token.parameter / 2.0));
        else if (word == "cf") {
            const QColor c = colors_.value(token.parameter);
            // The automatic entry, or an index past the table, clears the text colour.
            c.isValid() ? f.setForeground(c) : f.clearForeground();
        } else if (word == "super")
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (word == "sub")
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (word == "nosupersub")
            f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        else if (word == "up" || word == "dn")
            SetRaised(f, (word == "up" ? 1 : -1) * std::clamp(token.hasParameter ? token.parameter : 6, 0, 3276) / 2.0);
        else if (word == "plain") {
            f = {};
            state().charStyle.clear();
            // \plain also ends the tracked-change words. Below, \revised and \deleted set the
            // kind, while the author and date words are kept apart so they may come in any order.
            state().revision = {};
        } else if (word == "revised")
            state().revision.type = on ? int(RevisionType::Insert) : 0;
        else if (word == "deleted")
            state().revision.type = on ? int(RevisionType::Delete) : 0;
        else if (word == "revauth")
            state().revision.author = token.parameter;
        else if (word == "revauthdel")
            state().revision.deletingAuthor = token.parameter;
        else if (word == "revdttm")
            state().revision.date = token.parameter;
        else if (word == "revdttmdel")
            state().revision.deletionDate = token.parameter;
        else if (word == "crauth")
            state().revision.formatAuthor = token.parameter;
        else if (word == "crdate")
            state().revision.formatDate = token.parameter;
        else if (word == "cs")
            state().charStyle = styleNames_.value(token.parameter);
        else if (word == "uc")
            state().uc = std::max(0, token.parameter);
        else
            return false;
        return true;
    }

    // Small caps and all caps share Qt's capitalization; all caps wins where both are on.
    static void capitals(QTextCharFormat& f, QFont::Capitalization wanted, bool on)
    {
        // Turning on small caps while all caps is on keeps all caps. Turning a kind off writes
        // mixed case only when that kind is in force or nothing has set capitalisation, so \scaps0
        // leaves all caps on.
        if (on && (wanted == QFont::AllUppercase || f.fontCapitalization() != QFont::AllUppercase))
            f.setFontCapitalization(wanted);
        else if (!on && (f.fontCapitalization() == wanted || !f.hasProperty(QTextFormat::FontCapitalization)))
            f.setFontCapitalization(QFont::MixedCase);  // also against a style's capitals
    }

    bool paragraphWord(const QByteArray& word, const RtfToken& token)
    {
        // Words are tried in this order. \ilvl is clamped to 0..8, and an \itap below 0 counts as
        // 0. Alignments come from kAlignment and tab leaders from kTabLeaders. Border words go
        // last to ReadBorderWord, with the side the state last named.
        State& s = state();
        // Lengths are twips turned into points through FileLength: \li720 is 36 points.
        const double twips = FileLength(token.parameter / 20.0);
        // \pard resets every paragraph property in the state, including table membership and list,
        // so a table paragraph needs \intbl again after it.
        if (word == "pard") {
            s.block = {};
            s.paragraphStyle = 0;
            s.inTable = false;
            s.itap = 0;
            s.listOverride = 0;
            s.listLevel = 0;
            s.paragraphChangeAuthor = -1;
            s.paragraphChangeDate = 0;
            s.borderSide = {};
            s.tabType = QTextOption::LeftTab;
            s.tabLeader = {};
        } else if (word == "prauth")
            s.paragraphChangeAuthor = token.parameter;
        else if (word == "prdate")
            s.paragraphChangeDate = token.parameter;
        else if (word == "ls")
            s.listOverride = token.parameter;
        else if (word == "ilvl")
            s.listLevel = std::clamp(token.parameter, 0, 8);
        else if (word == "s")
            s.paragraphStyle = token.parameter;
        else if (word == "intbl")
            s.inTable = true;
        else if (word == "itap")
            s.itap = std::max(token.parameter, 0);
        else if (const int align = ValueFor(kAlignment, word.constData(), -1); align >= 0)
            s.block.setAlignment(Qt::Alignment(align));
        else if (word == "li")
            s.block.setLeftMargin(twips);
        else if (word == "ri")
            s.block.setRightMargin(twips);
        else if (word == "fi")
            s.block.setTextIndent(twips);
        else if (word == "sb")
            s.block.setTopMargin(twips);
        else if (word == "sa")
            s.block.setBottomMargin(twips);
        else if (word == "sl")
            lineSpacing_ = token.parameter;
        else if (word == "slmult") {
            // \sl is kept until \slmult, and only \slmult1 turns it into a proportional height:
            // \sl360 gives 150 percent. Without \slmult1, the \sl value sets no line height.
            if (token.parameter == 1 && lineSpacing_ > 0)
                s.block.setLineHeight(lineSpacing_ * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        } else if (word == "pagebb")
            s.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        else if (word == "rtlpar" || word == "ltrpar")
            s.block.setLayoutDirection(word == "rtlpar" ? Qt::RightToLeft : Qt::LeftToRight);
        else if (word == "keep")
            s.block.setNonBreakableLines(true);
        else if (word == "keepn")
            s.block.setProperty(KeepWithNextProperty, true);
        else if (word == "tqr" || word == "tqc")
            s.tabType = word == "tqr" ? QTextOption::RightTab : QTextOption::CenterTab;
        else if (ValueFor(kTabLeaders, word.constData(), 0) != 0)
            s.tabLeader = QChar(ValueFor(kTabLeaders, word.constData(), 0));
        else if (word == "tx")
            addTabStop(token.parameter);
        else if (word == "par")
            endParagraph();
        else if (word == "sect")
            endSection();
        else if (rtf::ReadBorderWord(word, token.parameter, s.borderSide, s.block,
                                     [this](int i) { return colors_.value(i); })) {
        } else
            return false;
        return true;
    }

    // A stop takes the kind and leader named before it.
    void addTabStop(int twips)
    {
        State& s = state();
        QList<QTextOption::Tab> tabs = s.block.tabPositions();
        // Negative positions become 0. The kind and leader then reset, so the next stop is a plain
        // left stop unless they are named again.
        tabs.append(TabAtTwips(std::max(twips, 0), s.tabType, s.tabLeader));
        s.block.setTabPositions(tabs);
        s.tabType = QTextOption::LeftTab;
        s.tabLeader = {};
    }

    void specialCharacter(const QByteArray& word)
    {
        static const QHash<QByteArray, QString> characters = {
            {"tab", QStringLiteral("\t")},         {"line", QString(QChar::LineSeparator)},
            {"emdash", QString(QChar(0x2014))},    {"endash", QString(QChar(0x2013))},
            {"bullet", QString(QChar(0x2022))},    {"lquote", QString(QChar(0x2018))},
            {"rquote", QString(QChar(0x2019))},    {"ldblquote", QString(QChar(0x201C))},
            {"rdblquote", QString(QChar(0x201D))}, {"emspace", QString(QChar(0x2003))},
            {"enspace", QString(QChar(0x2002))},   {"~", QString(QChar(0x00A0))},
            {"-", QString(QChar(0x00AD))},         {"_", QString(QChar(0x2011))}};
        // \page adds a break run only in destinations that hold text; elsewhere it is dropped.
        if (word == "page") {
            if (HoldsText(state().dest))
                addRun(
                    RtfRun{RtfRun::PageBreak, {}, runFormat(), state().charStyle, {}, 0, 0, nullptr, {}, {}, {}, {}});
            return;
        }
        // Other symbol words become their character as text; words missing from this table, which
        // no handler claimed, are dropped.
        if (const auto it = characters.constFind(word); it != characters.constEnd())
            text(*it, {});
    }

    // ---- text ---------------------------------------------------------------------------------

    void hexByte(const RtfToken& token)
    {
        if (skipAfterUnicode_ > 0) {
            --skipAfterUnicode_;
            return;
        }
        if (!token.hasParameter)
            return;
        const QByteArray byte(1, char(token.parameter));
        // Hex bytes are ignored inside a picture, where the data comes as plain hex text instead.
        if (state().dest == Dest::Picture)
            return;
        // Other bytes are decoded as Windows-1252, whatever the font's character set.
        text(vcl::DecodeWindows1252(byte), byte);
    }

    void unicodeChar(int value)
    {
        // A signed 16-bit value; anything outside it is no character.
        const char16_t unit = value >= -32768 && value <= 65535
                                  ? static_cast<char16_t>(value < 0 ? value + 65536 : value)
                                  : char16_t(0xFFFD);
        skipAfterUnicode_ = 0;
        text(QString(QChar(unit)), {});
        skipAfterUnicode_ = state().uc;
    }

    void text(QString chars, const QByteArray& raw)
    {
        if (skipAfterUnicode_ > 0) {
            const int skip = std::min<int>(skipAfterUnicode_, int(chars.size()));
            chars.remove(0, skip);
            skipAfterUnicode_ -= skip;
        }
        // Text also ends the group-start position, so a control word after text cannot start a
        // destination.
        groupStart_ = false;
        if (chars.isEmpty())
            return;
        switch (state().dest) {
        case Dest::Body:
        case Dest::Footnote:
        case Dest::Annotation:
        case Dest::HeaderFooter:
        case Dest::ShapeText:
            addText(chars);
            break;
        case Dest::RevisionTable:
            revisionAuthorText(chars);
            break;
        case Dest::Picture:
            // Picture hex is kept as raw bytes and decoded only once the picture ends.
            pictureHex_ += raw.isEmpty() ? chars.toLatin1() : raw;
            break;
        case Dest::ColorTable:
            colorText(chars);
            break;
        case Dest::FontTable:
            fontText(chars);
            break;
        case Dest::FieldInstruction:
            if (state().field >= 0)
                fields_[state().field].instruction += chars;
            break;
        case Dest::Skip:
        case Dest::Info:
            break;
        default:
            // Style entries, list level text, markers, shape properties and info texts collect
            // their text here for their finishing step.
            collected_ += chars;
            break;
        }
    }

    void revisionAuthorText(const QString& chars)
    {
        for (QChar c : chars) {
            if (c != QLatin1Char(';')) {
                collected_ += c;
                continue;
            }
            // Each ";" ends one author name; \revauth and the other author words later index this
            // list.
            revisionAuthors_.append(collected_.trimmed());
            collected_.clear();
        }
    }

    // The table's entries each end with ";"; an entry without colour words is the automatic colour.
    void colorText(const QString& chars)
    {
        for (QChar c : chars) {
            if (c != QLatin1Char(';'))
                continue;
            colors_.append(colorDefined_ ? pendingColor_ : QColor());
            // After each entry the pending colour goes back to black, so a later entry that gives
            // only \red keeps green and blue at 0.
            pendingColor_ = QColor(0, 0, 0);
            colorDefined_ = false;
        }
    }

    void fontText(const QString& chars)
    {
        for (QChar c : chars) {
            if (c == QLatin1Char(';'))
                addFont();
            else
                collected_ += c;
        }
    }

    void addFont()
    {
        // The name is stored under the last \f number. Empty names are dropped, so a ";" followed
        // by the end of the entry does not store the name twice.
        if (!collected_.trimmed().isEmpty())
            fonts_.insert(fontNumber_, collected_.trimmed());
        collected_.clear();
    }

    // ---- paragraphs, tables, sections ---------------------------------------------------------

    QTextCharFormat runFormat() const
    {
        // A run's format is the group's character format, plus its link and, inside a kept field's
        // result, the field code numbered as the field's index plus 1.
        QTextCharFormat format = stack_.back().chars;
        if (const auto& link = stack_.back().link)
            ApplyLink(format, *link);
        if (const int field = stack_.back().fieldResult; field >= 0)
            ApplyField(format, FieldCode{fields_[field].instruction.trimmed(), field + 1, fields_[field].locked});
        return format;
    }

    void openParagraph()
    {
        // A paragraph opens at its first run or at \par, taking the state's style, block format,
        // contents settings and list at that moment; words after that do not change it.
        if (paragraphOpen_)
            return;
        const State& s = state();
        paragraph_ = RtfParagraph{styleNames_.value(s.paragraphStyle), s.block, {}, toc_, {}, {}, {}, {}, {}, {}};
        // The paragraph is numbered only when \ls names a list through its override and that level
        // exists with a number style. The key is per list, so the overrides of one list share one
        // count.
        if (const RtfList* list = listOf(s.listOverride);
            list && s.listLevel < list->levels.size() &&
            list->levels[s.listLevel].style != QTextListFormat::ListStyleUndefined) {
            // The overrides of one list count on together; one that starts a level anew restarts it.
            const RtfListOverride* override = overrideOf(s.listOverride);
            paragraph_.listKey = QStringLiteral("list ") + QString::number(list->id);
            paragraph_.list = list->levels[s.listLevel];
            for (int i = 0; i < list->levels.size(); ++i)
                paragraph_.listLevels.insert(i, list->levels[i]);
            // A level restarts only at the first paragraph that reaches here for its \ls and
            // level; restartedLevels_ remembers the pair, so later paragraphs count on. For
            // example, if \ls2 restarts level 0, only the first \ls2 paragraph restarts.
            if (override->startAt.contains(s.listLevel) &&
                restartedLevels_.insert({s.listOverride, s.listLevel}).second) {
                paragraph_.list.start = override->startAt.value(s.listLevel);
                paragraph_.restartsList = true;
            }
        }
        paragraph_.formatChange = formatChange(s.paragraphChangeAuthor, s.paragraphChangeDate,
                                               RevisionType::ParagraphProperty);
        // The table depth is fixed when the paragraph opens, from the \intbl and \itap then in
        // force.
        paragraphDepth_ = tableDepth();
        paragraphOpen_ = true;
    }

    void addRun(RtfRun run)
    {
        // Each run opens the paragraph if needed and takes the revision and formatting change of
        // the words in force for it.
        openParagraph();
        run.revision = revision(state().revision);
        run.formatChange = formatChange(state().revision.formatAuthor, state().revision.formatDate,
                                        RevisionType::Property);
        paragraph_.runs.append(run);
    }

    std::optional<Revision> formatChange(int author, long long date, RevisionType type) const
    {
        // An author of -1 means no \crauth or \prauth was given. An index past the revision table
        // gives an empty name.
        if (author < 0)
            return std::nullopt;
        return Revision{type, revisionAuthors_.value(author), UnpackedDate(date), {}, {}};
    }

    std::optional<Revision> revision(const RevisionWords& words) const
    {
        if (words.type == 0)
            return std::nullopt;
        const bool insert = words.type == int(RevisionType::Insert);
        Revision revision;
        revision.type = RevisionType(words.type);
        // An insertion takes \revauth and \revdttm; a deletion takes \revauthdel and \revdttmdel.
        revision.author = revisionAuthors_.value(insert ? words.author : words.deletingAuthor);
        revision.date = UnpackedDate(insert ? words.date : words.deletionDate);
        return revision;
    }

    void addText(const QString& chars)
    {
        // hadText tells endField that the field's result needs no placeholder character.
        if (const int field = state().fieldResult; field >= 0)
            fields_[field].hadText = true;
        addRun(RtfRun{RtfRun::Text, chars, runFormat(), state().charStyle, {}, 0, 0, nullptr, {}, {}, {}, {}});
    }

    void endParagraph()
    {
        const Dest dest = state().dest;
        // In a story, \par files the paragraph among the story's paragraphs; an empty \par still
        // makes an empty paragraph.
        if (dest == Dest::Footnote || dest == Dest::Annotation || dest == Dest::HeaderFooter ||
            dest == Dest::ShapeText) {
            openParagraph();
            paragraphOpen_ = false;
            storyParagraphs_.append(paragraph_);
            return;
        }
        // In any other destination outside the main text, \par does nothing.
        if (dest != Dest::Body)
            return;
        openParagraph();
        paragraphOpen_ = false;
        paragraph_.markRevision = revision(state().revision);  // the words in force at \par mark it
        // Table paragraphs wait in tables_ until their cell ends.
        if (paragraphDepth_ > 0) {
            tables_.addParagraph(paragraphDepth_, paragraph_);
            return;
        }
        // Any table still held is flushed first, so it keeps its place before this paragraph.
        // Text-box paragraphs anchored in this paragraph follow it.
        tables_.flush(builder_);
        EmitParagraph(paragraph_, builder_);
        emitBoxParagraphs();
    }

    // How deep in tables the words in force put a paragraph: 0 outside any.
    int tableDepth() const
    {
        const State& s = stack_.back();
        // \itap wins over \intbl: a positive \itap gives its depth through RtfTables::Clamped,
        // \intbl alone gives 1, and neither gives 0.
        return s.itap > 0 ? RtfTables::Clamped(s.itap) : s.inTable ? 1 : 0;
    }

    // \cell and \row end a table's cells and rows in the text, \nestcell and \nestrow those of the
    // tables nested as deep as the paragraph; row definitions describe the table as deep.
    bool tableWord(const QByteArray& word, const RtfToken& token)
    {
        // Table words count only in the main text.
        if (state().dest != Dest::Body)
            return false;
        const bool nested = word.startsWith("nest");
        // \cell and \row always end depth 1, and \nestcell and \nestrow end depth 2 or deeper. So
        // with \itap1 or no \itap, a \nestcell still ends a depth-2 cell. Definition words use the
        // paragraph's depth, at least 1.
        const int depth = word == "cell" || word == "row" ? 1
                          : nested                        ? std::max(2, tableDepth())
                                                          : std::max(1, tableDepth());
        if (word == "trowd") {
            // \trowd starts a row definition and forgets the cell side that line words described.
            cellLineSide_ = -1;
            tables_.beginRowDefinition(depth);
        } else if (word == "trhdr") {
            tables_.setHeaderRow(depth);
        } else if (word == "lastrow") {
            tables_.rowLook(depth).lastRow = true;
        } else if (tableSideWord(word, token.parameter, depth)) {
        } else if (word == "clmrg") {
            tables_.pendingCell(depth).mergesLeft = true;
        } else if (word == "clvmrg") {
            tables_.pendingCell(depth).mergesUp = true;
        } else if (cellLookWord(word, token.parameter, depth)) {
        } else if (word == "cellx") {
            cellLineSide_ = -1;
            tables_.endCellDefinition(depth, token.parameter);
        } else if (word == "cell" || word == "nestcell") {
            // A cell that holds nothing yet, or whose paragraph is still open, gets the open
            // paragraph or a new empty one, so the cell ends with at least one part.
            if (paragraphOpen_ || !tables_.cellHolds(depth)) {
                openParagraph();
                paragraphOpen_ = false;
                tables_.addParagraph(depth, paragraph_);
            }
            tables_.endCell(depth);
        } else if (word == "row" || word == "nestrow") {
            // Only an outer table is flushed here, when endRow returns true; nested tables stay in
            // their cell until then.
            if (tables_.endRow(depth) && depth == 1)
                tables_.flush(builder_);  // a table after it is a table of its own
        } else {
            return false;
        }
        return true;
    }

    // The cells' margins and the spacing around them: \trpaddl, \trpaddfl ... for the row, \trspdl ...,
    // and \clpadl ... for a cell, whose top and left are swapped (\clpadl is the top, as Word writes it).
    bool tableSideWord(const QByteArray& word, int value, int depth)
    {
        static const char* const kinds[] = {"trpadd", "trspd", "clpad"};
        for (const char* kind : kinds) {
            if (!word.startsWith(kind))
                continue;
            // The rest of the word is an optional "f" for the unit, then one side letter:
            // \trpaddfl is the unit of the row's left padding and \trpaddl its width.
            QByteArray rest = word.mid(qsizetype(std::strlen(kind)));
            const bool unit = rest.startsWith('f');
            rest = rest.mid(unit ? 1 : 0);
            // The letters t, l, b and r give sides 0 to 3 in RtfSides order; anything else is not
            // a side word.
            int side = rest.size() == 1 ? int(QByteArray("tlbr").indexOf(rest[0])) : -1;
            if (side < 0)
                return false;
            const bool cell = kind[0] == 'c';
            if (cell && side < 2)
                side = 1 - side;
            // kind[2] tells trspd (spacing) from trpadd (padding). Width and unit may come in
            // either order; RtfSides::twips reads them together.
            RtfSides& sides = cell             ? tables_.pendingCell(depth).padding
                              : kind[2] == 's' ? tables_.rowLook(depth).spacing
                                               : tables_.rowLook(depth).padding;
            (unit ? sides.units : sides.widths)[size_t(side)] = value;
            return true;
        }
        return false;
    }

    // A cell definition's lines (\clbrdrt, \clbrdrl, \clbrdrb, \clbrdrr, each followed by its line's
    // words) and shading (\clcbpat); other borders' side words end a cell side.
    bool cellLookWord(const QByteArray& word, int parameter, int depth)
    {
        static const QByteArray kCellSides[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
        for (int i = 0; i < 4; ++i)
            if (word == kCellSides[i]) {
                // Naming a cell side resets that side to a plain single line, which the line words
                // that follow then change.
                cellLineSide_ = i;
                ParagraphBorders& lines = tables_.pendingCell(depth).lines;
                BorderLine& line = i == 0 ? lines.top : i == 1 ? lines.left : i == 2 ? lines.bottom : lines.right;
                line = BorderLine{};
                line.style = BorderStyle::Single;  // a side named without a style word is a plain line
                return true;
            }
        if (word == "clcbpat") {
            tables_.pendingCell(depth).shading = colors_.value(parameter);
            return true;
        }
        if (word.startsWith("brdr") && !rtf::IsLineWord(word))
            cellLineSide_ = -1;  // \brdrt and its like: a paragraph's side
        if (word.startsWith("trbrdr") || word == "box" || word == "chbrdr" || word.startsWith("pgbrdr"))
            cellLineSide_ = -1;
        // Line words apply to a cell only while a cell side is named; otherwise they go on to the
        // paragraph border handler.
        if (cellLineSide_ < 0 || !rtf::IsLineWord(word))
            return false;
        ParagraphBorders& lines = tables_.pendingCell(depth).lines;
        rtf::ReadLineWord(word, parameter,
                          cellLineSide_ == 0   ? lines.top
                          : cellLineSide_ == 1 ? lines.left
                          : cellLineSide_ == 2 ? lines.bottom
                                               : lines.right,
                          [this](int i) { return colors_.value(i); });
        return true;
    }

    void endSection()
    {
        if (state().dest != Dest::Body)
            return;
        // An open paragraph ends with the section, after any table before it is flushed. The
        // section's properties are then normalised and handed over.
        if (paragraphOpen_) {
            paragraphOpen_ = false;
            tables_.flush(builder_);
            EmitParagraph(paragraph_, builder_);
        }
        tables_.flush(builder_);
        builder_.endSection(Normalised(section_));
    }

    bool sectionWord(const QByteArray& word, const RtfToken& token)
    {
        PageSetup& p = section_.pageSetup;
        // Section lengths are twips stored as points: \pgwsxn12240 gives 612.
        const float points = static_cast<float>(FileLength(token.parameter / 20.0));
        // These tables give -1 for words they do not know.
        const int start = ValueFor(kSectionStart, word.constData(), -1);
        const int align = ValueFor(kVerticalAlignment, word.constData(), -1);
        const int restart = ValueFor(kLineNumberRestart, word.constData(), -1);
        if (word == "sectd") {
            // \sectd resets the section to the document's page setup but keeps its headers and
            // footers.
            const HeaderFooterTexts h = section_.headers, f = section_.footers;
            section_ = {documentPage_, h, f};
        } else if (start >= 0)
            p.sectionStart = start;
        else if (word == "pgwsxn")
            p.pageWidth = points;
        else if (word == "pghsxn")
            p.pageHeight = points;
        else if (word == "marglsxn")
            p.leftMargin = points;
        else if (word == "margrsxn")
            p.rightMargin = points;
        else if (word == "margtsxn")
            p.topMargin = points;
        else if (word == "margbsxn")
            p.bottomMargin = points;
        else if (word == "guttersxn")
            p.gutter = points;
        else if (word == "headery")
            p.headerDistance = points;
        else if (word == "footery")
            p.footerDistance = points;
        else if (word == "lndscpsxn")
            p.orientation = 1;
        else if (word == "binfsxn")
            p.firstPageTray = token.parameter;
        else if (word == "binsxn")
            p.otherPagesTray = token.parameter;
        else if (word == "linemod") {
            // \linemod sets the count and switches line numbering on.
            p.lineNumbering.countBy = token.parameter;
            p.lineNumbering.active = -1;
        } else if (word == "linestarts")
            p.lineNumbering.startingNumber = token.parameter;
        else if (word == "linex")
            p.lineNumbering.distanceFromText = points;
        else if (restart >= 0)
            p.lineNumbering.restartMode = restart;
        else if (word == "cols")
            p.textColumns.count = std::max(1, token.parameter);
        else if (word == "colsx")
            p.textColumns.spacing = points;
        else if (word == "colw") {
            p.textColumns.width = points;
            // Giving a column width marks the columns as not evenly spaced.
            p.textColumns.evenlySpaced = 0;
        } else if (word == "colsr")
            p.textColumns.spacing = points;
        else if (word == "linebetcol")
            p.textColumns.lineBetween = -1;
        else if (align >= 0)
            p.verticalAlignment = align;
        else if (word == "titlepg")
            p.differentFirstPageHeaderFooter = -1;
        else if (word == "rtlgutter")
            p.gutterPos = GutterPosRight;
        else if (const int mode = ValueFor(kLayoutMode, word.constData(), 0); mode > 0)
            p.layoutMode = mode;
        else
            return false;
        return true;
    }

    // Word reports a single column's width as the width of the text and its spacing as undefined.
    static SectionProperties Normalised(SectionProperties section)
    {
        PageSetup& p = section.pageSetup;
        if (p.pageWidth > p.pageHeight)  // some writers give a landscape page only by its size
            p.orientation = 1;
        const float textWidth = TextWidth(p);
        if (p.textColumns.count == 1) {
            p.textColumns.width = textWidth;
            p.textColumns.spacing = 9999999;
        } else if (p.textColumns.evenlySpaced != 0) {
            // Evenly spaced columns share what the gaps leave: 468 points of text in 3 columns 36
            // points apart gives (468 - 72) / 3 = 132.
            p.textColumns.width = (textWidth - p.textColumns.spacing * float(p.textColumns.count - 1)) /
                                  float(p.textColumns.count);
        }
        return section;
    }

    // Words for the whole document; page words also set the first section, which begins with them.
    bool documentWord(const QByteArray& word, const RtfToken& token)
    {
        const float points = static_cast<float>(FileLength(token.parameter / 20.0));
        // Page words change both the document's page setup, which later \sectd words go back to,
        // and the current section.
        PageSetup* setups[] = {&documentPage_, &section_.pageSetup};
        auto page = [&](auto change) {
            for (PageSetup* p : setups)
                change(*p);
            return true;
        };
        if (word == "paperw")
            return page([&](PageSetup& p) { p.pageWidth = points; });
        if (word == "paperh")
            return page([&](PageSetup& p) { p.pageHeight = points; });
        if (word == "margl")
            return page([&](PageSetup& p) { p.leftMargin = points; });
        if (word == "margr")
            return page([&](PageSetup& p) { p.rightMargin = points; });
        if (word == "margt")
            return page([&](PageSetup& p) { p.topMargin = points; });
        if (word == "margb")
            return page([&](PageSetup& p) { p.bottomMargin = points; });
        if (word == "landscape")
            return page([](PageSetup& p) { p.orientation = 1; });
        if (word == "facingp")
            return page([](PageSetup& p) { p.oddAndEvenPagesHeaderFooter = -1; });
        if (word == "margmirror")
            return page([](PageSetup& p) { p.mirrorMargins = -1; });
        if (word == "twoonone")
            return page([](PageSetup& p) { p.twoPagesOnOne = true; });
        if (word == "gutterprl")
            return page([](PageSetup& p) { p.gutterPos = GutterPosTop; });
        if (word == "revisions") {
            content_.trackRevisions = true;
            return true;
        }
        if (const int type = ValueFor(kProtection, word.constData(), -1); type >= 0) {
            content_.protectionType = type;
            return true;
        }
        // Words that none of the document words claim are tried as note options.
        return noteWord(word, token);
    }

    bool noteWord(const QByteArray& word, const RtfToken& token)
    {
        NoteOptions& fn = content_.footnoteOptions;
        NoteOptions& en = content_.endnoteOptions;
        const char* w = word.constData();
        // Each table gives -1 for words it does not know, so the first table that knows the word
        // decides.
        if (word == "ftnstart")
            fn.startingNumber = token.parameter;
        else if (word == "aftnstart")
            en.startingNumber = token.parameter;
        else if (ValueFor(kFootnotePosition, w, -1) >= 0)
            fn.location = ValueFor(kFootnotePosition, w, 0);
        else if (ValueFor(kEndnotePosition, w, -1) >= 0)
            en.location = ValueFor(kEndnotePosition, w, 0);
        else if (ValueFor(kFootnoteRule, w, -1) >= 0)
            fn.numberingRule = ValueFor(kFootnoteRule, w, 0);
        else if (ValueFor(kEndnoteRule, w, -1) >= 0)
            en.numberingRule = ValueFor(kEndnoteRule, w, 0);
        else if (ValueFor(kFootnoteStyle, w, -1) >= 0)
            fn.numberStyle = ValueFor(kFootnoteStyle, w, 0);
        else if (ValueFor(kEndnoteStyle, w, -1) >= 0)
            en.numberStyle = ValueFor(kEndnoteStyle, w, 0);
        else
            return false;
        return true;
    }

    // ---- destinations that end ----------------------------------------------------------------

    void finishStyleEntry(const State& ended)
    {
        StyleEntry entry = styleEntry_;
        QString name = collected_.trimmed();
        // A trailing ";" is dropped: "heading 1;" gives "heading 1".
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        entry.style.builtIn = BuiltInStyleFromFileName(name);
        // Paragraph style 0 is always the normal style, whatever the file calls it.
        if (entry.number == 0 && entry.style.type == StyleType::Paragraph)
            entry.style.builtIn = StyleNormal;
        const StyleDefinition* known = FindBuiltInStyle(content_.styles, entry.style.builtIn);
        // A built-in style takes the name the content already uses for it, so the file's spelling
        // does not make a second style.
        entry.style.name = known ? known->name : name;
        // The entry's formats are the character and paragraph words read inside its group.
        entry.style.charFormat = ended.chars;
        entry.style.blockFormat = ended.block;
        if (entry.style.outlineLevel > 0)
            entry.style.blockFormat.setHeadingLevel(entry.style.outlineLevel);
        // The number maps to the name at once, so later paragraphs and \cs words can use it.
        styleNames_.insert(entry.number, entry.style.name);
        styleEntries_.append(entry);
        collected_.clear();
    }

    void finishStyleSheet()
    {
        for (StyleEntry& entry : styleEntries_) {
            entry.style.basedOn = styleNames_.value(entry.basedOn);
            // Base and next numbers become names only here, after every entry has its name, so a
            // style may name one defined later. A style whose next style is itself stores no next
            // name.
            entry.style.next = entry.next == entry.number ? QString() : styleNames_.value(entry.next);
            // A style with the name of a style the builder knows takes that style's id when it has
            // none of its own.
            if (const StyleDefinition* known = builder_.findStyle(entry.style.name); known && entry.style.id.isEmpty())
                entry.style.id = known->id;
            builder_.addStyle(entry.style);
        }
        styleEntries_.clear();
    }

    void finishHeaderFooter()
    {
        // Only the group that began the header ends it; a note inside a header is collected with
        // the header.
        if (!endsOwnStory())
            return;
        // The paragraph a header's text ends without \par is a paragraph all the same.
        const bool footer = headerIsFooter_;
        HeaderFooterTexts& texts = footer ? section_.footers : section_.headers;
        // endStory builds the header's paragraphs into a new text, stored under the header's kind.
        texts.kind(headerKind_) = StoryText{endStory(NewHeaderFooterText(content_, footer))};
    }

    // Whether the group that ends began the story being collected (a note in a header joins the
    // header's text).
    bool endsOwnStory() const { return inStory_ && storyDepth_ == int(stack_.size()) + 1; }

    void finishPicture(const State& ended)
    {
        // Data from \bin wins; otherwise the hex text is decoded here.
        if (picture_.isEmpty())
            picture_ = QByteArray::fromHex(pictureHex_);
        // A picture with no blip word or no data adds nothing.
        if (pictureKind_.isEmpty() || picture_.isEmpty() || ended.dest != Dest::Picture)
            return;
        // The size is the goal size scaled: \picwgoal2880 with \picscalex50 gives 72 points wide.
        const QSizeF size(pictureSize_.width() * pictureScale_.width() / 100.0,
                          pictureSize_.height() * pictureScale_.height() / 100.0);
        const Dest outer = stack_.back().dest;
        if (outer == Dest::ShapePropertyValue) {
            // A shape's picture (pib) and its fill (fillBlip) may both be given: one picture is shown,
            // when the shape ends, at the shape's size.
            const bool fill = shape_.property == QLatin1String("fillBlip");
            // A fill picture is taken only when the shape has no picture yet or only a fill, so
            // the shape's own picture wins over its fill.
            if (!fill || shape_.pictureBytes.isEmpty() || shape_.pictureIsFill)
                shape_.takePicture(std::exchange(picture_, {}), size, fill);
            picture_.clear();
            return;
        }
        // A picture directly in a shape counts as the shape's picture, so the shape's \shprslt is
        // then skipped.
        shape_.picture = shape_.picture || outer == Dest::Shape;
        QTextCharFormat format = runFormat();
        SetPictureTexts(format, {std::exchange(pictureAlt_, {}), std::exchange(pictureTitle_, {})});
        // Pictures in destinations that hold no text are read but not added.
        if (HoldsText(outer) || outer == Dest::Shape)
            addPicture(picture_, size, format);
        picture_.clear();
    }

    void addPicture(const QByteArray& bytes, const QSizeF& size, const QTextCharFormat& format)
    {
        addRun(RtfRun{RtfRun::Picture,
                      {},
                      format,
                      state().charStyle,
                      bytes,
                      size.width(),
                      size.height(),
                      nullptr,
                      {},
                      {},
                      {},
                      {}});
    }

    // The shape's picture where the shape stands, as large as the shape (its picture may not say).
    void addShapePicture()
    {
        const rtf::ShapeLook& look = shape_.look;
        // The size comes from the shape's corners in twips: left 0 and right 2880 give 144 points.
        // A shape with no size uses the picture's own size.
        QSizeF size(std::abs(look.right - look.left) / 20.0, std::abs(look.bottom - look.top) / 20.0);
        if (size.isEmpty())
            size = shape_.pictureSize;
        QTextCharFormat format = runFormat();
        SetPictureTexts(format, {std::exchange(pictureAlt_, {}), std::exchange(pictureTitle_, {})});
        if (HoldsText(state().dest))
            addPicture(shape_.pictureBytes, size, format);
    }

    // A shape's picture stays in the text; its text box's text follows the paragraph that anchors
    // it; a shape that gave neither, and no result to show instead, is left out and the writer told.
    void finishShape()
    {
        // The picture goes in first, then the shape's own words. A shape with text counts as a
        // text box. A rule with no picture in the main text becomes a horizontal rule on its
        // paragraph. Other shapes with neither a picture nor a result are reported as not kept.
        if (!shape_.pictureBytes.isEmpty())
            addShapePicture();
        if (!shape_.text && !shape_.words.isEmpty()) {  // a shape's own words are a text box's text
            shape_.text = true;
            RtfParagraph words;
            words.runs.append(RtfRun{RtfRun::Text, shape_.words, {}, {}, {}, 0, 0, nullptr, {}, {}, {}, {}});
            boxParagraphs_.append(words);
        }
        if (shape_.text)
            content_.unkept.add(QStringLiteral("text boxes (their text follows their paragraph)"));
        else if (!shape_.picture && rtf::IsRule(shape_.look) && shape_.outer == Dest::Body)
            markRule();
        else if (!shape_.picture && !shape_.result)
            content_.unkept.add(QStringLiteral("drawn shapes and charts"));
    }

    // A rule ends the paragraph of the main text it stands in (elsewhere it is a shape left out).
    void markRule()
    {
        // Opening the paragraph first lets the rule mark the paragraph the shape stands in, even
        // when no text came before it.
        openParagraph();
        SetHorizontalRule(paragraph_.format, true);
    }

    // The words a shape shows of its own (word art, or LibreOffice's shapes with text).
    void shapePropertyValue()
    {
        // Every value also goes to TakeShapeProperty; only these three names are kept apart as
        // well.
        rtf::TakeShapeProperty(shape_.look, shape_.property, collected_);
        if (shape_.property == QLatin1String("gtextUNICODE"))
            shape_.words = collected_;
        else if (shape_.property == QLatin1String("wzDescription"))
            pictureAlt_ = collected_;
        else if (shape_.property == QLatin1String("wzName"))
            pictureTitle_ = collected_;
    }

    void finishShapeText()
    {
        if (!endsOwnStory())
            return;
        // The text box's paragraphs wait in boxParagraphs_ until the main-text paragraph that
        // anchors them is emitted.
        boxParagraphs_ += takeStoryParagraphs();
    }

    // A text box's paragraphs after the paragraph that anchored them, in the main text only.
    void emitBoxParagraphs()
    {
        // Taking the list first empties it, so each text-box paragraph is emitted once.
        const QList<RtfParagraph> paragraphs = std::exchange(boxParagraphs_, {});
        for (const RtfParagraph& paragraph : paragraphs)
            EmitParagraph(paragraph, builder_);
    }

    // A note's or comment's paragraphs are collected apart; the paragraph they lie in waits.
    void beginStory(Dest dest)
    {
        if (inStory_)
            return;  // a note inside a note: its text joins the outer one
        inStory_ = true;
        storyDepth_ = int(stack_.size());
        storyDest_ = dest;
        // The paragraph being written is saved and the story starts a fresh one.
        // takeStoryParagraphs restores it, so a note's text never merges into the paragraph around
        // it.
        savedParagraph_ = paragraph_;
        savedOpen_ = paragraphOpen_;
        savedDepth_ = paragraphDepth_;
        paragraphOpen_ = false;
        storyParagraphs_.clear();
        // Each footnote starts as a footnote; \ftnalt may then make it an endnote.
        if (dest == Dest::Footnote)
            noteKind_ = NoteKind::Footnote;
    }

    // The story's paragraphs; the paragraph it lay in goes on.
    QList<RtfParagraph> takeStoryParagraphs()
    {
        // A story that ends without a final \par still keeps its last paragraph.
        if (paragraphOpen_) {
            paragraphOpen_ = false;
            storyParagraphs_.append(paragraph_);
        }
        paragraph_ = savedParagraph_;
        paragraphOpen_ = savedOpen_;
        paragraphDepth_ = savedDepth_;
        inStory_ = false;
        return std::exchange(storyParagraphs_, {});
    }

    std::shared_ptr<QTextDocument> endStory(std::shared_ptr<QTextDocument> text = nullptr)
    {
        const QList<RtfParagraph> paragraphs = takeStoryParagraphs();
        // With no document given, a new note text of the current note kind is made.
        if (!text)
            text = NewNoteText(content_, noteKind_);
        // Undo is off while the story is built and on again afterwards, so building it records no
        // undo steps.
        text->setUndoRedoEnabled(false);
        ContentBuilder builder(content_, text.get());
        for (const RtfParagraph& paragraph : paragraphs)
            EmitParagraph(paragraph, builder);
        text->setUndoRedoEnabled(true);
        return text;
    }

    // A note or comment where the text cannot hold one (in a header) leaves its text there.
    void finishFootnote()
    {
        if (!endsOwnStory())
            return;
        std::shared_ptr<QTextDocument> text = endStory();
        // Where text cannot hold a note, the note's plain text is appended to the collected text
        // instead.
        if (!HoldsText(state().dest)) {
            collected_ += text->toPlainText();
            return;
        }
        addRun(RtfRun{RtfRun::Note, {}, runFormat(), state().charStyle, {}, 0, 0, text, noteKind_, {}, {}, {}});
    }

    void finishAnnotation()
    {
        if (!endsOwnStory())
            return;
        std::shared_ptr<QTextDocument> text = endStory();
        if (!HoldsText(state().dest)) {
            // A comment where the text cannot hold one is dropped together with its pending
            // details.
            pendingComment_ = {};
            commentKey_.clear();
            return;
        }
        CommentBody comment{0, pendingComment_.author, pendingComment_.initials, pendingComment_.date, text};
        // A comment without \atnref gets the key annotation1, annotation2 and so on, in order.
        // With \atnref, the key ties it to the \atrfstart and \atrfend of the same value.
        const QString key = commentKey_.isEmpty() ? QStringLiteral("annotation%1").arg(++unnamedComments_)
                                                  : commentKey_;
        addRun(RtfRun{RtfRun::Comment, key, runFormat(), state().charStyle, {}, 0, 0, nullptr, {}, comment, {}, {}});
        // Cleared so that the next comment does not inherit this one's author, date or key.
        pendingComment_ = {};
        commentKey_.clear();
    }

    // Words a comment is told by: its author and initials and date, where its range starts and ends.
    static RtfRun::Kind MarkerRunKind(const QByteArray& marker)
    {
        return marker == "atrfstart"   ? RtfRun::CommentStart
               : marker == "atrfend"   ? RtfRun::CommentEnd
               : marker == "bkmkstart" ? RtfRun::BookmarkStart
                                       : RtfRun::BookmarkEnd;
    }

    void finishMarker()
    {
        const QString text = collected_.trimmed();
        collected_.clear();
        // \atndate holds a packed number, unpacked as revision dates are. Range starts, range ends
        // and bookmarks become marker runs, only in destinations that hold text.
        if (marker_ == "atnid")
            pendingComment_.initials = text;
        else if (marker_ == "atnauthor")
            pendingComment_.author = text;
        else if (marker_ == "atndate")
            pendingComment_.date = UnpackedDate(text.toLongLong());
        else if (marker_ == "atnref")
            commentKey_ = text;
        else if (HoldsText(state().dest))
            addRun(RtfRun{MarkerRunKind(marker_), text, {}, {}, {}, 0, 0, nullptr, {}, {}, {}, {}});
    }

    void startFieldResult()
    {
        State& s = state();
        // A \fldrslt outside any field changes nothing.
        if (s.field < 0)
            return;
        const QStringList words = FieldWords(fields_[s.field].instruction);
        // A hyperlink instruction gives the result a link target, which runFormat applies to each
        // run of the result.
        s.link = HyperlinkField(words);
        if (auto settings = TocField(words)) {
            // Each table of contents gets the next id, 1 for the first. The open paragraph is
            // marked at once, and later paragraphs are marked through toc_ until the field ends.
            settings->id = ++tocCount_;
            fields_[s.field].tableOfContents = true;
            toc_ = settings;
            if (paragraphOpen_)
                paragraph_.toc = settings;
        } else if (!s.link && s.fieldResult < 0 &&
                   !ShapeField(words)) {  // inside another kept field's result, that one holds it
            // A kept field marks its result, so runFormat adds the field code to the result's
            // runs.
            fields_[s.field].kept = true;
            s.fieldResult = s.field;
        }
    }

    // A field whose result was empty, or that had none, still needs a character for its instruction.
    void endField(int index)
    {
        Field& field = fields_[index];
        const QStringList words = FieldWords(field.instruction);
        // unread: an instruction that is not a link, a table of contents or a shape, for a field
        // that never got a result and so was not kept.
        const bool unread = !field.kept && !HyperlinkField(words) && !TocField(words) && !ShapeField(words) &&
                            !field.instruction.trimmed().isEmpty();
        // A placeholder run is added only for a kept or unread field that put no text in, in a
        // destination that holds text, and outside another kept field's result.
        if ((!field.kept && !unread) || field.hadText || !HoldsText(state().dest) || state().fieldResult >= 0)
            return;
        QTextCharFormat format = runFormat();
        ApplyField(format, FieldCode{field.instruction.trimmed(), index + 1, field.locked});
        field.hadText = true;
        // A ruby field shows its base text instead of the empty-result character.
        const QString ruby = RubyBaseText(field.instruction);
        addRun(RtfRun{RtfRun::Text,
                      ruby.isEmpty() ? QString(QChar(EmptyFieldResult)) : ruby,
                      format,
                      state().charStyle,
                      {},
                      0,
                      0,
                      nullptr,
                      {},
                      {},
                      {},
                      {}});
    }

    void finishBody()
    {
        if (inStory_ && storyDest_ == Dest::HeaderFooter) {  // cut off inside a header: it keeps what it had
            // Setting storyDepth_ makes endsOwnStory true for the open header, so
            // finishHeaderFooter files it.
            storyDepth_ = int(stack_.size()) + 1;
            finishHeaderFooter();
        }
        if (inStory_) {  // cut off inside a note: the note keeps what it had
            std::shared_ptr<QTextDocument> text = endStory();
            // addRun needs a state, so one is pushed when the stack has already emptied.
            if (stack_.empty())
                stack_.push_back(State{});
            addRun(RtfRun{RtfRun::Note, {}, {}, {}, {}, 0, 0, text, noteKind_, {}, {}, {}});
        }
        if (paragraphOpen_) {
            paragraphOpen_ = false;
            // A last paragraph without \par is still emitted, or queued in its table.
            if (paragraphDepth_ > 0)
                tables_.addParagraph(paragraphDepth_, paragraph_);
            else {
                tables_.flush(builder_);
                EmitParagraph(paragraph_, builder_);
            }
        }
        // Tables still held are flushed before the text boxes and the final section are handed
        // over.
        tables_.flush(builder_);
        emitBoxParagraphs();
        builder_.finish(Normalised(section_));
    }

    RtfTokenizer tokens_;
    DocumentContent& content_;
    ContentBuilder builder_;
    std::vector<State> stack_;
    // starred_ follows \*; groupStart_ holds between an opening brace and the group's first word
    // or text.
    bool starred_ = false, groupStart_ = false;
    int skipAfterUnicode_ = 0;
    // Text collected for the destination being read, such as a font name, a style name or a
    // marker's value; destination words clear it.
    QString collected_;

    QHash<int, QString> fonts_;
    int fontNumber_ = 0;
    // Indexed by \cf, \chcbpat, \highlight, \clcbpat and the border colour words.
    QList<QColor> colors_;
    // The colour entry being read; it resets to black after each ";".
    QColor pendingColor_{0, 0, 0};
    bool colorDefined_ = false;
    // Maps style numbers to names for \s, \cs, \sbasedon and \snext.
    QHash<int, QString> styleNames_;
    StyleEntry styleEntry_;
    QList<StyleEntry> styleEntries_;

    int infoGroup_ = -1;
    QString* infoTarget_ = nullptr;
    QDateTime* dateTarget_ = nullptr;
    std::array<int, 6> date_{};

    bool headerIsFooter_ = false;
    int headerKind_ = 0;
    QByteArray picture_, pictureHex_, pictureKind_;
    // The goal size in points and the scale in percent of the picture being read.
    QSizeF pictureSize_, pictureScale_{100, 100};
    // savedOpen_ and savedDepth_ hold the interrupted paragraph's state while a story is
    // collected.
    bool inStory_ = false, savedOpen_ = false;
    int savedDepth_ = 0;
    int storyDepth_ = 0;  // the group depth at which the story being collected began
    Dest storyDest_ = Dest::Body;
    RtfParagraph savedParagraph_;
    QList<RtfParagraph> storyParagraphs_;
    // What the current \shp group has given so far; destination() resets it at each \shp.
    struct ShapeRead {
        Dest outer = Dest::Body;  // where the shape stands
        bool text = false, picture = false, result = false;
        QString property;  // the name of the property whose value is read
        QString words;     // its own words
        rtf::ShapeLook look;
        QByteArray pictureBytes;  // its picture, or else its fill's
        QSizeF pictureSize;
        bool pictureIsFill = false;
        // Takes a picture as the shape's picture and remembers whether it came from the fill.
        void takePicture(QByteArray bytes, const QSizeF& size, bool fill)
        {
            picture = true;
            pictureBytes = std::move(bytes);
            pictureSize = size;
            pictureIsFill = fill;
        }
    } shape_;
    QList<RtfParagraph> boxParagraphs_;  // text boxes' paragraphs waiting for their anchor's end
    NoteKind noteKind_ = NoteKind::Footnote;
    QByteArray marker_;
    CommentBody pendingComment_;
    QString commentKey_;
    int unnamedComments_ = 0;
    QStringList revisionAuthors_;
    QList<RtfList> lists_;
    QList<RtfListOverride> overrides_;
    QString pictureAlt_;     // the description (wzDescription) of the picture being read
    QString pictureTitle_;   // and its title (wzName)
    int cellLineSide_ = -1;  // the cell side that line words describe (0 top .. 3 right), -1 none
    std::set<std::pair<int, int>> restartedLevels_;  // \ls number and level, restarted at their first paragraph
    // Indexed by State::field and State::fieldResult; entries stay for the whole read, so the
    // indexes remain valid.
    std::vector<Field> fields_;
    // The open table-of-contents field's settings, given to each paragraph opened while it lasts.
    std::optional<TableOfContentsSettings> toc_;
    int tocCount_ = 0;
    // The last \sl value, read by \slmult; \pard does not reset it.
    int lineSpacing_ = 0;

    RtfParagraph paragraph_;
    bool paragraphOpen_ = false;
    int paragraphDepth_ = 0;  // in tables, of the open paragraph
    // Rows and paragraphs of tables not yet complete, by depth.
    RtfTables tables_;

    // The page setup from the document words; \sectd starts each section from it.
    PageSetup documentPage_;
    // The section being read; endSection and finishBody hand it over normalised.
    SectionProperties section_;
};

}  // namespace

qsizetype RtfStart(const QByteArray& bytes)
{
    // Skips the three-byte prefix it checks for, then spaces, tabs and line ends. The result is
    // the offset of "{\rtf", or -1: for "  {\rtf1" it is 2.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && QByteArray(" \t\r\n").contains(bytes[start]))
        ++start;
    return bytes.mid(start, 5) == "{\\rtf" ? start : -1;
}

void ReadRtf(const QByteArray& bytes, DocumentContent& content)
{
    const qsizetype start = RtfStart(bytes);
    if (start < 0)
        ThrowReadError(QStringLiteral("The document is damaged and cannot be read (it does not start as RTF)."));
    // Undo is off during the read so filling the document records no undo history; the document is
    // marked unmodified afterwards.
    content.text->setUndoRedoEnabled(false);
    // The reader gets the bytes from "{\rtf" on.
    RtfReader reader(bytes.mid(start), content);
    reader.read();
    content.text->setUndoRedoEnabled(true);
    content.text->setModified(false);
}

}  // namespace word::formats
