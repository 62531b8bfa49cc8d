#include "support/ProjectGenerator.h"

#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <random>
#include <stdexcept>
#include <vector>

namespace benchsupport {

namespace {

const QStringList kWords = {
    "the",    "rain",   "had",     "stopped", "before", "she",    "reached", "harbour", "and",   "lanterns",
    "of",     "boats",  "swung",   "slowly",  "in",     "grey",   "water",   "while",   "old",   "Tomas",
    "counted", "ropes", "nobody",  "spoke",   "about",  "letter", "hidden",  "under",   "floor", "a",
    "house",  "that",   "smelled", "salt",    "smoke",  "winter", "came",    "early",   "north", "again"};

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
    if (depth <= 0) {
        leaves.push_back(parent);
        return;
    }
    for (int i = 1; i <= perFolder; ++i)
        AddFolders(project, AddNode(project, parent, dtUserFolder, QStringLiteral("Part %1").arg(i)), depth - 1,
                   perFolder, leaves);
}

// A document whose content file is its text as UTF-8 with a byte-order mark, as a text file is stored.
void AddDocument(TZuProject& project, TZuDoc* folder, int number, int textChars)
{
    TZuDoc* doc = AddNode(project, folder, dtDocument, QStringLiteral("Chapter %1").arg(number));
    doc->FtsText = GenerateText(textChars, unsigned(number));
    QFile content(doc->GetContentFileName());
    if (!content.open(QIODevice::WriteOnly) || content.write("\xEF\xBB\xBF" + doc->FtsText.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + content.fileName().toStdString());
    doc->ContentDirty = true;
    doc->CharCount = int32_t(doc->FtsText.size());
    doc->WordCount = int32_t(doc->FtsText.count(u' ') + 1);
}

}  // namespace

QString GenerateText(int Chars, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::uniform_int_distribution<qsizetype> word(0, kWords.size() - 1);
    QString text;
    text.reserve(Chars + 16);
    for (int n = 1; text.size() < Chars; ++n) {
        text += kWords[word(random)];
        text += n % 60 == 0 ? QStringLiteral(".\r\n") : n % 12 == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    text.truncate(Chars);
    return text;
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
        for (int i = 0; i < Shape.Documents; ++i)
            AddDocument(project, leaves[size_t(i) % leaves.size()], i + 1, Shape.TextChars);

        db.BeginTransaction();
        db.SaveDoc(project.Root, true, &project, -1);
        db.SaveProject(&project);
        db.Commit();
    }
    db.Close();
    return QFileInfo(FileName).size();
}

}  // namespace benchsupport
