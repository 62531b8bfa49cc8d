#pragma once
// The real plug-in loaded as the word processor loads it, in windows driven as a user drives them.
#include "common/Idle.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "platform/addin/AddinLoader.h"
#include "platform/addin/AddinRegistry.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/vcl/Messages.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/wordui/WordAppFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace testutil {

inline void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        vcl::DrainPostedMessages();
    }
}

class KestrovaSession : public testutil::WordAppFixture {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, false, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        loader.unloadAll();
        QString error;
        EXPECT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, true, &error)) << error.toStdString();
    }

    // The word processor starts with one window and loads the plug-in; the welcome page creates the
    // project File, which opens in a window of its own.
    void CreateProject(const QString& file)
    {
        start_ = addDocument();
        ASSERT_EQ(loader.loadRegistered(), 1);
        Settle();
        testutil::Ui().answerFile(file);
        QTest::mouseClick(find<QWidget>("Create A Project"), Qt::LeftButton);
        Settle();
        ASSERT_NE(app_.activeDocument(), start_) << "the project opens in a window of its own";
    }
    // A project made as above with the document One, which holds "Opening line.", its window closed
    // again (the project is saved and listed on the welcome page).
    void CreateProjectWithOne(const QString& file)
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject(file));
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "One");
        Type("Opening line.");
        app_.activeDocument()->close();
        Settle();
    }
    // A click on the only project the welcome page lists.
    void OpenRecentProject()
    {
        QTreeWidget* recent = find<QTreeWidget>("treeOldFiles");
        ASSERT_EQ(recent->topLevelItemCount(), 1);
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, {},
                          recent->visualItemRect(recent->topLevelItem(0)).center());
        Settle();
        ASSERT_NE(app_.activeDocument(), start_);
    }

    QWidget* window() { return widgetOf(app_.activeDocument()); }
    template <typename W>
    W* find(const QString& name)
    {
        W* found = window()->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A control of the project manager's tree view: an outline (in its own tab or in a document tab,
    // which lie on the project manager's pane too) has a tree and actions of the same names.
    template <typename W>
    W* inTreeView(const QString& name)
    {
        for (W* found : window()->findChildren<W*>(name))
            if (QLatin1String(found->parent()->metaObject()->className()) == QLatin1String("TfrmPrjTreeView"))
                return found;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    QTreeView* tree() { return inTreeView<QTreeView>("treePrj"); }

    // The rows' titles, depth-first, with two spaces per level.
    QStringList TreeRows(const QModelIndex& parent = {}, int depth = 0)
    {
        QStringList rows;
        QAbstractItemModel* model = tree()->model();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            rows << QString(depth * 2, u' ') + index.data().toString();
            rows << TreeRows(index, depth + 1);
        }
        return rows;
    }
    QModelIndex Row(const QString& title, const QModelIndex& parent = {})
    {
        QAbstractItemModel* model = tree()->model();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            if (index.data().toString() == title)
                return index;
            if (QModelIndex inner = Row(title, index); inner.isValid())
                return inner;
        }
        return {};
    }
    void ClickRow(const QString& title)
    {
        const QModelIndex index = Row(title);
        ASSERT_TRUE(index.isValid()) << title.toStdString();
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(index).center());
        Settle();
    }
    // Adds a document with the tree's action and gives it its title in the row's editor.
    void AddDocument(const char* actionName, const QString& title)
    {
        Settle();
        QAction* add = inTreeView<QAction>(actionName);
        ASSERT_TRUE(add && add->isEnabled()) << actionName;
        add->trigger();
        Settle();
        QPlainTextEdit* editor = nullptr;
        for (auto* edit : tree()->findChildren<QPlainTextEdit*>())
            if (!edit->isHidden())
                editor = edit;
        ASSERT_NE(editor, nullptr) << "no title editor after " << actionName;
        editor->selectAll();
        QTest::keyClicks(editor, title);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    void Type(const QString& text)
    {
        QTextEdit* editor = static_cast<word::ui::WordWindow*>(window())->editor();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
        Settle();
    }
    QString Text() { return app_.activeDocument()->content().text(); }
    QStringList Tabs()
    {
        QStringList tabs;
        QTabBar* bar = find<QTabBar>("PageCtrl");
        for (int i = 0; bar && i < bar->count(); ++i)
            tabs << bar->tabText(i);
        return tabs;
    }

    QString LeftPaneCaption()
    {
        for (auto* pane : window()->findChildren<adx::WordTaskPane*>())
            if (pane->position() == adx::PanePosition::Left)
                return pane->caption();
        return {};
    }

    testutil::TestFolder folder;
    adx::AddinLoader loader{&app_};
    word::DocumentPtr start_;  // the window the word processor started with
};

}  // namespace testutil
