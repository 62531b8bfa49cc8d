#pragma once
// A stored project with two documents under Drafts, the document properties form attached to it as
// the window's pane would attach it (shown, so that compile settings apply), a second observer that
// logs what the others are told, and "Chapter 1" selected.
#include "common/StoredProject.h"
#include "model/RecordingObserver.h"
#include "views/DocMetaDataForm.h"
#include "views/ZuStickyMenu.h"

#include <QApplication>
#include <QFocusEvent>

#include <memory>

namespace testutil {

class PropsPaneFixture : public ::testing::Test, public StoredProject {
protected:
    QStringList log;
    RecordingObserver other{QStringLiteral("other"), log};
    std::unique_ptr<TfrmDocMetaData> form;
    TZuDoc* chapter1 = nullptr;
    TZuDoc* chapter2 = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        chapter1 = AddStored(Drafts(), QStringLiteral("Chapter 1"));
        chapter2 = AddStored(Drafts(), QStringLiteral("Chapter 2"));
        form = std::make_unique<TfrmDocMetaData>(nullptr, &op);
        form->resize(320, 700);
        form->show();
        project->AddObserver(form.get());
        project->AddObserver(&other);
        Select(chapter1);
        log.clear();
    }
    void TearDown() override
    {
        if (form && form->TagsMenu)
            form->TagsMenu->hide();
        form.reset();
    }

    void Select(TZuDoc* doc) { op.SetCurrentDoc(nullptr, project.get(), doc, ssPrjMgrTree, true, true); }

    // The edit loses the focus, as when the writer clicks elsewhere.
    static void LeaveEdit(QWidget* edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(edit, &out);
    }

    // Notices the other observer got, without those of selecting documents.
    QStringList PropNotices() const { return log.filter(QStringLiteral("AfterDocPropsChanged")); }
};

}  // namespace testutil
