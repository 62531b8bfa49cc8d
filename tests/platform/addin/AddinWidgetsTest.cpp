// Which widgets count as an add-in's: those a mouse hook tracks.
#include "TestModule.h"

#include "platform/addin/AddinWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>

using namespace testutil;

namespace {

class AddinWidgets : public ModuleFixture {};

TEST_F(AddinWidgets, PanesCoversAndOwnWindowsAreTheAddinsTheWordProcessorsAreNot)
{
    // One pane item is added so the window has a pane to take a child widget from.
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    word::ui::WordWindow* window = widgetOf(doc);
    // A label parented to the document area lies over the document; it and its own child count as
    // the add-in's, as does a top-level widget outside any word-processor window.
    auto* cover = new QLabel("cover");
    cover->setParent(window->documentArea());
    auto* inCover = new QLabel("inside", cover);
    QWidget own;
    // The first QWidget found among the pane instance's descendants.
    auto* paneChild = module.panes->item(0)->currentInstance()->findChild<QWidget*>();

    // The word processor's own editor, viewport, menu bar, document area and window, and a null
    // pointer, are not the add-in's.
    const std::pair<const QWidget*, bool> cases[] = {{paneChild, true},
                                                     {inCover, true},
                                                     {cover, true},
                                                     {&own, true},
                                                     {window->editor(), false},
                                                     {window->editor()->viewport(), false},
                                                     {window->menuBar(), false},
                                                     {window->documentArea(), false},
                                                     {window, false},
                                                     {nullptr, false}};
    for (const auto& [widget, expected] : cases)
        EXPECT_EQ(adx::IsAddinWidget(widget), expected) << (widget ? widget->metaObject()->className() : "null");
}

TEST_F(AddinWidgets, UnderTheMouseADisabledWidgetCountsOnlyWhenAllowed)
{
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    auto* edit = pane->findChild<QLineEdit*>();
    edit->setEnabled(false);
    // Pending events run before the edit's centre is mapped to screen coordinates.
    QApplication::processEvents();
    const QPoint onEdit = edit->mapToGlobal(edit->rect().center());
    // With disabled widgets allowed the disabled edit itself is found; without, the pane that
    // holds it is returned; a point over the editor gives nullptr because the editor is not the
    // add-in's.
    EXPECT_EQ(adx::AddinWidgetAt(onEdit, true), edit);
    EXPECT_EQ(adx::AddinWidgetAt(onEdit, false), pane);
    QTextEdit* editor = widgetOf(doc)->editor();
    EXPECT_EQ(adx::AddinWidgetAt(editor->mapToGlobal(editor->rect().center()), true), nullptr);
}

}  // namespace
