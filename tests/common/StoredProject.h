#pragma once
// A project file as the project manager makes a new one (the default folders, stored through the
// project operator), documents stored into it the same way, and the file read back through a second
// connection as the next session would find it. A test fixture derives from it, so that the project
// and its connection go before the folder that holds the file.
#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testutil {

class StoredProject {
public:
    TestFolder folder;
    const QString file = folder.file("Novel.zuprj");
    TDocsDb db;
    std::unique_ptr<TZuProject> project;
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    // Drafts/One and Drafts/Two, once CreateProjectWithOneAndTwo has made them.
    TZuDoc* one = nullptr;
    TZuDoc* two = nullptr;

    StoredProject() = default;
    ~StoredProject()
    {
        project.reset();
        db.Close();
    }
    StoredProject(const StoredProject&) = delete;
    StoredProject& operator=(const StoredProject&) = delete;

    // Makes the project file; run it under ASSERT_NO_FATAL_FAILURE.
    void CreateProject()
    {
        ASSERT_TRUE(db.CreateNewDb(file));
        project = std::make_unique<TZuProject>(file, &db);
        project->CreateDefaultFolders();
        ASSERT_TRUE(op.SaveNewProject(nullptr, project.get(), nullptr));
    }

    // Makes the project file with the stored documents Drafts/One and Drafts/Two, the set-up most tests
    // start from; run it under ASSERT_NO_FATAL_FAILURE.
    void CreateProjectWithOneAndTwo()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        one = AddStored(Drafts(), "One");
        two = AddStored(Drafts(), "Two");
    }

    TZuDoc* Drafts() const { return project->GetDraftsFolder(); }
    // The titles of Parent's children, in order.
    static QStringList Titles(const TZuDoc* parent)
    {
        QStringList titles;
        for (const TZuDoc* child = parent->FirstChild; child; child = child->NextSibling)
            titles << child->Title;
        return titles;
    }

    // A new last child of Parent, stored under Title.
    TZuDoc* AddStored(TZuDoc* parent, const QString& title, bool isFolder = false)
    {
        TZuDoc* doc = op.NewDoc(project.get(), parent, parent->GetLastChild(), isFolder);
        doc->Title = title;
        EXPECT_TRUE(op.SaveDoc(nullptr, project.get(), doc, nullptr, false));
        return doc;
    }

    // A document file written by App into the folder, holding Text; Prepare may change the document first.
    QString WriteDocx(word::Application& app, const QString& name, const QString& text,
                      const std::function<void(const word::DocumentPtr&)>& Prepare = {})
    {
        word::DocumentPtr doc = app.documents().add(false);
        if (Prepare)
            Prepare(doc);
        doc->content().insertAfter(text);
        const QString path = folder.file(name);
        doc->saveAs(path, word::FormatXmlDocument);
        doc->close(word::DoNotSaveChanges);
        return path;
    }
    // Bytes as Doc's extracted content, as an editor leaves it, for the next save to store.
    static void WriteContent(TZuDoc* doc, const QByteArray& bytes)
    {
        QFile f(doc->GetContentFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        doc->ContentDirty = true;
    }
    // Stores the file as Doc's content in the project file; editors extract it from there.
    void StoreContent(TZuDoc* doc, const QString& source)
    {
        QFile::remove(doc->GetContentFileName());
        ASSERT_TRUE(QFile::copy(source, doc->GetContentFileName()));
        doc->ContentDirty = true;
        ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        QFile::remove(doc->GetContentFileName());
        doc->ContentExtracted = false;
    }

    // The project as the file (or FileName) holds it now, read through a second connection.
    struct Stored {
        TDocsDb db;
        std::unique_ptr<TZuProject> project;
    };
    std::unique_ptr<Stored> Reload(const QString& fileName = {})
    {
        auto stored = std::make_unique<Stored>();
        EXPECT_TRUE(stored->db.Open(fileName.isEmpty() ? file : fileName, false));
        stored->project = std::make_unique<TZuProject>(file, &stored->db);
        EXPECT_TRUE(op.LoadProject(nullptr, stored->project.get()));
        return stored;
    }
    // A second project file Name in the folder, its tree in memory only (the default folders unless
    // told otherwise), for the test to store as its case needs.
    std::unique_ptr<Stored> NewFile(const QString& name, bool defaultFolders = true)
    {
        auto made = std::make_unique<Stored>();
        EXPECT_TRUE(made->db.CreateNewDb(folder.file(name)));
        made->project = std::make_unique<TZuProject>(folder.file(name), &made->db);
        if (defaultFolders)
            made->project->CreateDefaultFolders();
        return made;
    }
    // Doc's content as the stored project's file holds it.
    static QByteArray StoredContent(TZuProject* stored, TZuDoc* doc)
    {
        bool none = false;
        stored->Db->ExtractDocContent(doc, none);
        QFile f(doc->GetContentFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace testutil
