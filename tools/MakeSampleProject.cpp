// Writes the sample project (the user manual) from a script of documents:
//   MakeSampleProject SCRIPT OUTPUT.zuprj
// See resources/sample/manual.txt for the script's form. The output is made anew on every run.
#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "tools/ToolSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

struct ScriptDoc {
    int level = 1;
    QString title;
    QString synopsis;
    QStringList paragraphs;
};

QList<ScriptDoc> ReadScript(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    QList<ScriptDoc> docs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'=')) {
            const qsizetype level = line.indexOf(QRegularExpression("[^=]"));
            docs.append({int(level), line.mid(level).trimmed(), {}, {}});
        } else if (docs.isEmpty()) {
            throw std::runtime_error("text before the first document: " + line.toStdString());
        } else if (line.startsWith(u'~')) {
            docs.last().synopsis = line.mid(1).trimmed();
        } else {
            docs.last().paragraphs.append(line);
        }
    }
    return docs;
}

// The document's text as a word-processor file, where the project looks for its content.
void WriteContent(word::Application& app, TZuDoc* doc, const QStringList& paragraphs)
{
    word::DocumentPtr file = app.documents().add(false);
    file->content().setText(paragraphs.join(u'\r'));
    // Counted as the editor counts them when it saves, so the outline's Words column starts right.
    TWordHelper::UpdateDocStatistics(*doc, app, file);
    file->saveAs(doc->GetContentFileName(), word::FormatXmlDocument);
    file->close(word::DoNotSaveChanges);
    doc->FtsText = paragraphs.join(u'\n');
    doc->ContentExtracted = true;
    doc->ContentDirty = true;
}

void MakeProject(const QList<ScriptDoc>& script, const QString& output)
{
    QFile::remove(output);
    TDocsDb db;
    if (!db.CreateNewDb(output))
        throw std::runtime_error("cannot create " + output.toStdString());
    TZuProject project(output, &db);
    project.CreateDefaultFolders();
    TZuProjectOperator op;
    if (!op.SaveNewProject(nullptr, &project, &db))
        throw std::runtime_error("cannot save " + output.toStdString());
    word::Application app;
    QList<TZuDoc*> parents = {project.GetDraftsFolder()};
    QList<TZuDoc*> lastChild = {nullptr};
    for (const ScriptDoc& entry : script) {
        parents.resize(entry.level);
        lastChild.resize(entry.level + 1);
        TZuDoc* doc = op.NewDoc(&project, parents.last(), lastChild[entry.level - 1], false);
        // Without a host the default extension is the oldest format's; the content is the word
        // processor's own, and its extension says so.
        doc->Ext = QStringLiteral(".docx");
        doc->Title = entry.title;
        doc->Synopsis = entry.synopsis;
        if (!op.SaveDoc(nullptr, &project, doc, &db, false))
            throw std::runtime_error("cannot store " + entry.title.toStdString());
        WriteContent(app, doc, entry.paragraphs);
        lastChild[entry.level - 1] = doc;
        lastChild.resize(entry.level);
        lastChild.append(nullptr);  // the new document has no children yet
        parents.append(doc);
    }
    if (!op.SaveAll(nullptr, &project, true))
        throw std::runtime_error("cannot write the documents of " + output.toStdString());
    db.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    // The project is written as the add-in writes one, with its services; the per-user data they
    // keep (the recent projects) goes to a folder of this run, not to the builder's own.
    const TToolSetup setup;
    QGuiApplication qtApp(argc, argv);
    SetZuModelServices(ZuApp());
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeSampleProject SCRIPT OUTPUT.zuprj\n");
        return 2;
    }
    try {
        MakeProject(ReadScript(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeSampleProject: %s\n", e.what());
        return 1;
    }
    return 0;
}
