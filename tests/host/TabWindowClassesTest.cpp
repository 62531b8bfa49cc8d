/*
 * Tests the shared registry of tab window classes. A class registered by its type is created from
 * its full, namespace-qualified class name, and Create's arguments reach its Init. A name with no
 * registered class throws an exception quoting that name, and leaves the parent without children.
 * TZuTabWindowClasses::Instance returns one registry for every test, so a registration made in one
 * test stays for the rest.
 */
#include "host/TabWindowClassesU.h"

#include "ProbeTabWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

using testutil::ProbeTabWindow;

namespace {

TEST(TabWindowClasses, CreateTheWindowOfTheExactClassName)
{
    TZuTabWindowClasses& classes = TZuTabWindowClasses::Instance();
    classes.Register<ProbeTabWindow>();
    ProbeTabWindow::failInit = false;
    QWidget cover;
    QObject sheet;

    // The name must match exactly, namespace included; it is the same text ClassName returns.
    TfrmTabWindowBase* window = classes.Create("testutil::ProbeTabWindow", &sheet, &cover, nullptr, 12, nullptr, 1);
    ASSERT_NE(qobject_cast<ProbeTabWindow*>(window), nullptr);
    EXPECT_EQ(window->ClassName(), "testutil::ProbeTabWindow");
    EXPECT_EQ(static_cast<ProbeTabWindow*>(window)->init.tabId, 12);
}

TEST(TabWindowClasses, NamesWithoutAClassAreRefusedByName)
{
    QWidget cover;
    // An all-lowercase name, a class name that is not registered and an empty name are each
    // refused with the same message, and none leaves a child on cover.
    for (const QString& name : {QStringLiteral("tmswordeditor"), QStringLiteral("TfrmTabWindowRetired"), QString()}) {
        try {
            TZuTabWindowClasses::Instance().Create(name, nullptr, &cover, nullptr, -1, nullptr, 0);
            ADD_FAILURE() << "created " << name.toStdString();
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("The tab window class \"%1\" is not available.").arg(name));
        }
    }
    EXPECT_TRUE(cover.children().isEmpty());
}

TEST(TabWindowClasses, TheWordEditorIsBuiltIn)
{
    EXPECT_TRUE(TZuTabWindowClasses::Instance().IsRegistered(TabWindowClass::WordEditor));
}

}  // namespace
