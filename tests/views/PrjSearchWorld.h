#pragma once
// The project window over a project made for searching: documents with words in their text, in a
// title, after an emoji, after a tracked deletion and in a footnote, one of them tagged, one nested
// two folders deep. The search box is typed into as a writer does; hit rows are read off the tree.
#include "PrjWindowWorld.h"

#include "host/word/WordHelperU.h"
#include "platform/word/Notes.h"
#include "platform/word/Revisions.h"
#include "views/InputReplaceStrForm.h"
#include "views/PrjTreeViewForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace viewtest {

class PrjSearchWorld : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        RegisterProbes();
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        TZuDoc* one = AddStored(Drafts(), "One");
        StoreIndexed(one, MakeDocx("one.docx", "Opening line of chapter one."));
        TZuDoc* two = AddStored(Drafts(), "Two");
        StoreIndexed(two, MakeDocx("two.docx", "Second chapter."));
        TZuDoc* part = AddStored(Drafts(), "Part", true);
        TZuDoc* inner = AddStored(part, "Inner", true);
        TZuDoc* scene = AddStored(inner, "Scene");
        StoreIndexed(scene, MakeDocx("scene.docx", "The harbour lights went out. The harbour slept."));
        TZuDoc* plan = AddStored(project->Root->FindChildByType(dtResearch, false), "Chapter plan");
        StoreIndexed(plan, MakeDocx("plan.docx", "Notes on the chapter order."));
        TZuDoc* keeper = AddStored(project->Root->FindChildByType(dtResearch, false), "Keeper");
        StoreIndexed(keeper,
                     MakeDocx("keeper.docx", "Book 4: Lighthouse Keeper. The LIGHTHOUSE stood; a lighthouse shone."));
        TZuDoc* emoji = AddStored(project->Root->FindChildByType(dtNotes, false), "Emoji");
        StoreIndexed(emoji, MakeDocx("emoji.docx", QStringLiteral("🙂🙂 storm over the storm")));
        TZuDoc* tracked = AddStored(project->Root->FindChildByType(dtNotes, false), "Tracked");
        StoreIndexed(tracked, WriteDocx(app, "tracked.docx", "storm after", [](const word::DocumentPtr& doc) {
                         doc->content().insertAfter("gone storm ");
                         doc->setTrackRevisions(true);
                         doc->range(0, 11).remove();
                         doc->setTrackRevisions(false);
                     }));
        TZuDoc* noted = AddStored(project->Root->FindChildByType(dtNotes, false), "Noted");
        StoreIndexed(noted, WriteDocx(app, "noted.docx", "Quiet text.", [](const word::DocumentPtr& doc) {
                         doc->content().insertAfter("Body ");
                         word::Range at = doc->range(4, 4);
                         doc->footnotes().add(at, "a storm in a note");
                     }));
        op.AddNewTagToDoc(project.get(), "red", one);
        ASSERT_NO_FATAL_FAILURE(AddDocuments());
        project.reset();
        db.Close();
        app.documents().add();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
        form().resize(320, 700);
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    // Where a fixture stores documents of its own, before the project is opened in the window.
    virtual void AddDocuments() {}

    // Stores the file as Doc's content with the text the editor would give the index.
    void StoreIndexed(TZuDoc* doc, const QString& path)
    {
        word::DocumentPtr read = app.documents().open(path);
        TWordHelper::GetDocText(read, doc->FtsText);
        read->close(word::DoNotSaveChanges);
        StoreContent(doc, path);
    }

    TfrmPrjTreeView* view() { return qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget()); }
    TZuPrjTreeModel* model() { return view()->Model(); }

    // Types Text into the search box as a writer does (the box emptied first) and lets the tree catch up.
    void Search(const QString& text)
    {
        QLineEdit* box = form().edtSearch;
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        vcl::DrainPostedMessages();
    }

    // The document rows of the tree in order, each as "Title" or "Title:n" with n hit rows under it.
    QString Shown()
    {
        QStringList out;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < model()->rowCount(parent); ++row) {
                const QModelIndex node = model()->index(row, 0, parent);
                const TZuTreeNodeData data = model()->NodeData(node);
                if (!data.IsDoc())
                    continue;
                int hits = 0;
                for (int k = 0; k < model()->rowCount(node); ++k)
                    hits += model()->NodeData(model()->index(k, 0, node)).IsHit() ? 1 : 0;
                if (data.Doc->DocType == dtDocument)
                    out << (hits ? QStringLiteral("%1:%2").arg(data.Doc->Title).arg(hits) : data.Doc->Title);
                walk(node);
            }
        };
        walk(QModelIndex());
        return out.join(u',');
    }

    QModelIndex HitRow(const QString& title, int hit)
    {
        return model()->index(hit, 0, model()->IndexOfDoc(Find(title)));
    }
    QModelIndex DocRow(const QString& title) { return model()->IndexOfDoc(Find(title)); }

    // Clicks a row of the tree, as the writer does.
    void Click(const QModelIndex& node)
    {
        ASSERT_TRUE(node.isValid());
        view()->treePrj->scrollTo(node);
        QTest::mouseClick(view()->treePrj->viewport(), Qt::LeftButton, {}, view()->treePrj->visualRect(node).center());
        vcl::DrainPostedMessages();
    }

    // The next "Replace Matches" dialog is answered with Text and "Go".
    void AnswerReplace(const QString& text, const QString& term = QString())
    {
        testutil::Ui().answerForm([text, term](QDialog& dialog) {
            if (!term.isNull())
                dialog.findChild<QLineEdit*>("edtFindWhat")->setText(term);
            dialog.findChild<QLineEdit*>("edtReplaceWith")->setText(text);
            dialog.findChild<QPushButton*>("btnReplace")->click();
            return dialog.result();
        });
    }
    void Replace(QAction* action)
    {
        view()->UpdateReplaceActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        vcl::DrainPostedMessages();
    }

    // A document's text (notes after it, as the index has it) in the stored file, and in its index row;
    // the stored main text as it stands, tracked deletions included, and the number of its revisions.
    struct Texts {
        QString file;
        QString index;
        QString main;
        int revisions = 0;
    };
    Texts StoredTexts(const QString& title)
    {
        auto stored = Reload();
        TZuDocList all;
        stored->project->Root->GetDescendants(all, true, TZuDocTypes(0xFFFF));
        TZuDoc* doc = nullptr;
        for (TZuDoc* d : all)
            if (d->Title == title)
                doc = d;
        if (!doc)
            return {};
        const QByteArray bytes = StoredContent(stored->project.get(), doc);
        const QString copy = folder.file(title + "-stored.docx");
        QFile out(copy);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        word::DocumentPtr read = app.documents().open(copy);
        QString text;
        TWordHelper::GetDocText(read, text);
        QString main = read->content().text();
        const int revisions = read->revisions().count();
        read->close(word::DoNotSaveChanges);
        for (QString* t : {&text, &main})
            if (t->endsWith(u'\r'))
                t->chop(1);  // the final paragraph mark
        stored->db.LoadDocFtsText(doc);
        return {text, doc->FtsText, main, revisions};
    }
};

}  // namespace viewtest
