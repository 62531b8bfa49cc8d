#pragma once
// A stored project with Drafts/One (content "Opening line of chapter one.") and Drafts/Two (new,
// without content), Word with the blank document of the project's window, and the Word editor over
// it, taking the project's notices as its document tab would pass them on.
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "common/WordHostDouble.h"
#include "host/TabWindowBaseForm.h"
#include "host/word/MSWordEditorForm.h"
#include "host/word/WordHelperU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testutil {

class WordEditorFixture : public ::testing::Test, protected StoredProject {
protected:
    WordHostDouble host;
    word::Application& app = host.app;
    word::DocumentPtr blank;
    QWidget cover;
    std::unique_ptr<TMSWordEditor> editor;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        one = AddStored(Drafts(), "One");
        StoreContent(one, MakeDocx("one.docx", "Opening line of chapter one."));
        two = AddStored(Drafts(), "Two");
        blank = app.documents().add();
    }
    void TearDown() override
    {
        if (editor)
            project->RemoveObserver(editor.get());
        editor.reset();
    }

    TZuDoc* Research() const { return project->Root->FindChildByType(dtResearch, false); }
    TZuDoc* Notes() const { return project->Root->FindChildByType(dtNotes, false); }

    // A document file written by Word, holding Text; Prepare may change the document first.
    QString MakeDocx(const QString& name, const QString& text,
                     const std::function<void(const word::DocumentPtr&)>& Prepare = {})
    {
        return WriteDocx(app, name, text, Prepare);
    }
    // The editor of a document tab showing Doc, active.
    void OpenEditor(TZuDoc* doc)
    {
        project->CurrentDoc = doc;
        editor.reset(TfrmTabWindowBase::Create<TMSWordEditor>(nullptr, &cover, project.get(), -1, doc, 0));
        project->AddObserver(editor.get());
        ASSERT_TRUE(editor->Activate());
    }
    // The project tree makes Doc current.
    void Select(TZuDoc* doc) { op.SetCurrentDoc(nullptr, project.get(), doc, ssPrjMgrTree, false, true); }

    QString WorkingText()
    {
        QString text;
        TWordHelper::GetDocText(blank, text);
        return text;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The text Word reads from a file.
    QString FileText(const QString& path)
    {
        word::DocumentPtr doc = app.documents().open(path, {.visible = false});
        QString text;
        TWordHelper::GetDocText(doc, text);
        doc->close(word::DoNotSaveChanges);
        return text;
    }
};

}  // namespace testutil
