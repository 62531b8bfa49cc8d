/*
 * Writes a project file of a chosen shape for benchmarks. GenerateProject creates the database and
 * default folders, builds a tree of numbered Part folders below Drafts, deals the documents
 * round-robin into its deepest folders and saves everything in one transaction. Each document gets
 * prose seeded by its number, stored as a UTF-8 text file or saved by the word processor as .docx.
 * SharedProject keeps one file per shape in the temporary folder and reuses it.
 */
#include "support/ProjectGenerator.h"

#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"
#include "model/util/ZuSearchTokenizerU.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace benchsupport {

namespace {

const QStringList kWords = {"the",    "rain",     "had",    "stopped", "before", "she",    "reached", "harbour",
                            "and",    "lanterns", "of",     "boats",   "swung",  "slowly", "in",      "grey",
                            "water",  "while",    "old",    "counted", "ropes",  "nobody", "spoke",   "about",
                            "letter", "hidden",   "under",  "floor",   "a",      "house",  "that",    "smelled",
                            "salt",   "smoke",    "winter", "came",    "early",  "north",  "again"};

const QStringList kNames = {"Tomas",  "Mirela", "Anselm", "Brannock", "Oriel", "Vashti",  "Calder",
                            "Ysolde", "Piran",  "Ketter", "Lowen",    "Saffi", "Dunmore", "Quillon"};

// Appends words until Done says the text is long enough.
template <typename Done>
QString Prose(unsigned seed, qsizetype reserve, Done done)
{
    // The same seed gives the same words with the same standard library, since the distributions'
    // output is left to the implementation.
    std::mt19937 random(seed);
    std::uniform_int_distribution<qsizetype> word(0, kWords.size() - 1);
    std::uniform_int_distribution<qsizetype> name(0, kNames.size() - 1);
    std::uniform_int_distribution<int> twenty(0, 19);
    QString text;
    text.reserve(reserve);
    // n numbers the word about to be written, so done sees the count written so far; about one
    // word in twenty is a name.
    for (int n = 1; !done(text, n - 1); ++n) {
        text += twenty(random) == 0 ? kNames[name(random)] : kWords[word(random)];
        // The 60 test comes first because every 60th word is also a 12th: word 12 ends ". ", word
        // 60 ends ".\r\n".
        text += n % 60 == 0 ? QStringLiteral(".\r\n") : n % 12 == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return text;
}

TZuDoc* AddNode(TZuProject& project, TZuDoc* parent, TZuDocType kind, const QString& title)
{
    auto* node = new TZuDoc(project.Root);
    node->SetDocType(kind);
    node->Title = title;
    node->Ext = node->IsFolder() ? QStringLiteral("folder") : QStringLiteral(".txt");
    parent->AddChild(node, parent->GetLastChild());
    return node;
}

// Folders Depth levels deep below Parent; the deepest ones are collected in Leaves.
void AddFolders(TZuProject& project, TZuDoc* parent, int depth, int perFolder, std::vector<TZuDoc*>& leaves)
{
    // With depth 2 and 3 per folder this makes 12 folders and 9 leaves; depth 0 makes Parent
    // itself the only leaf.
    if (depth <= 0) {
        leaves.push_back(parent);
        return;
    }
    for (int i = 1; i <= perFolder; ++i)
        AddFolders(project, AddNode(project, parent, dtUserFolder, QStringLiteral("Part %1").arg(i)), depth - 1,
                   perFolder, leaves);
}

QString DocumentText(const TProjectShape& shape, int number)
{
    // A positive TextWords wins over TextChars; the seed is the document number, so each text
    // repeats from run to run.
    return shape.TextWords > 0 ? GenerateWords(shape.TextWords, unsigned(number))
                               : GenerateText(shape.TextChars, unsigned(number));
}

// The content file as a text file is stored: the text as UTF-8 with a byte-order mark.
void WriteTextContent(TZuDoc& doc, const QString& text)
{
    doc.FtsText = text;
    QFile content(doc.GetContentFileName());
    if (!content.open(QIODevice::WriteOnly) || content.write("\xEF\xBB\xBF" + text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + content.fileName().toStdString());
}

// The content file as the Word editor saves it: .docx, the page setup in the node, the text as Word gives it.
void WriteEditorContent(TZuDoc& doc, const QString& text, word::Application& app)
{
    // Both change before the save below, which takes its path from GetContentFileName.
    doc.Ext = QStringLiteral(".docx");
    doc.ContentFileName.clear();
    word::DocumentPtr wordDoc = app.documents().add(false);
    wordDoc->content().insertAfter(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
    wordDoc->saveAs(doc.GetContentFileName(), word::FormatXmlDocument);
    // The indexed text is read back as the word processor holds it, and AddDocument's counts
    // follow it.
    TWordHelper::GetDocText(wordDoc, doc.FtsText);
    TWordHelper::SaveDocPageSetup(doc, app, wordDoc);
    wordDoc->close(word::DoNotSaveChanges);
}

void AddDocument(TZuProject& project, TZuDoc* folder, int number, const TProjectShape& shape, word::Application* app)
{
    TZuDoc* doc = AddNode(project, folder, dtDocument, QStringLiteral("Chapter %1").arg(number));
    const QString text = DocumentText(shape, number);
    if (app)
        WriteEditorContent(*doc, text, *app);
    else
        WriteTextContent(*doc, text);
    doc->ContentDirty = true;
    doc->CharCount = int32_t(doc->FtsText.size());
    // Spaces plus one, an estimate of the word count.
    doc->WordCount = int32_t(doc->FtsText.count(u' ') + 1);
}

}  // namespace

TProjectShape NovelShape() { return {200, 1, 10, 0, 500}; }

TProjectShape SeriesShape() { return {10000, 2, 20, 0, 200}; }

TProjectShape EditorSeriesShape()
{
    TProjectShape shape = SeriesShape();
    shape.EditorMade = true;
    return shape;
}

QString GenerateText(int Chars, unsigned Seed)
{
    // Prose stops once the text reaches Chars, then the cut leaves exactly Chars, possibly
    // mid-word; 16 spare characters cover the last word's overshoot.
    QString text = Prose(Seed, Chars + 16, [Chars](const QString& t, int) { return t.size() >= Chars; });
    text.truncate(Chars);
    return text;
}

QString GenerateWords(int Words, unsigned Seed)
{
    // Stops after exactly Words words, the last still followed by its separator; the reserve
    // assumes six characters a word.
    return Prose(Seed, qsizetype(Words) * 6, [Words](const QString&, int written) { return written >= Words; });
}

qint64 GenerateProject(const QString& FileName, const TProjectShape& Shape)
{
    TDocsDb db;
    if (!db.CreateNewDb(FileName))
        throw std::runtime_error("cannot create " + FileName.toStdString());
    {
        TZuProject project(FileName, &db);
        project.CreateDefaultFolders();
        std::vector<TZuDoc*> leaves;
        AddFolders(project, project.GetDraftsFolder(), Shape.FolderDepth, Shape.FoldersPerFolder, leaves);
        // A null app, for shapes not editor-made, sends AddDocument to plain text files.
        std::unique_ptr<word::Application> app = Shape.EditorMade ? std::make_unique<word::Application>() : nullptr;
        for (int i = 0; i < Shape.Documents; ++i)
            AddDocument(project, leaves[size_t(i) % leaves.size()], i + 1, Shape, app.get());

        db.BeginTransaction();
        db.SaveDoc(project.Root, true, &project, -1);
        db.SaveProject(&project);
        db.Commit();
    }
    db.Close();
    return QFileInfo(FileName).size();
}

QString SharedProject(const TProjectShape& Shape)
{
    // QString::arg fills the lowest-numbered marker first, so the sixth value, the tokenizer
    // version, lands in t%6 of the name below.
    const QString folder = QDir::temp().filePath(QStringLiteral("tamblor-bench"));
    QDir().mkpath(folder);
    // Named by everything that shapes the file, the version of the index's tokenizer included.
    const QString file = QDir(folder).filePath(QStringLiteral("p3-t%6-%1x%2w%3c-%4x%5%7.zuprj")
                                                   .arg(Shape.Documents)
                                                   .arg(Shape.TextWords)
                                                   .arg(Shape.TextChars)
                                                   .arg(Shape.FolderDepth)
                                                   .arg(Shape.FoldersPerFolder)
                                                   .arg(SearchTokenizerVersion)
                                                   .arg(Shape.EditorMade ? QStringLiteral("-editor") : QString()));
    if (!QFileInfo::exists(file)) {
        // Built under a .part name and renamed when complete, so a run stopped halfway leaves
        // nothing the existence check would take as finished.
        const QString partial = file + QStringLiteral(".part");
        GenerateProject(partial, Shape);
        if (!QFile::rename(partial, file))
            throw std::runtime_error("cannot rename " + partial.toStdString());
    }
    return file;
}

}  // namespace benchsupport
