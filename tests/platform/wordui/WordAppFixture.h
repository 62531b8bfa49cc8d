#pragma once
// A word processor with windows: the object model's application with the widget factory registered,
// as the executable runs it. Shared by the window and add-in framework tests.
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Window.h"
#include "platform/word/ui/WordWindow.h"
#include "platform/word/ui/WordWindowView.h"
#include "platform/word/ui/DocumentArea.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace testutil {

class WordAppFixture : public ::testing::Test {
protected:
    WordAppFixture() { app_.setWindowFactory(&factory_); }

    word::DocumentPtr addDocument() { return app_.documents().add(); }

    static word::ui::WordWindow* widgetOf(const word::DocumentPtr& doc)
    {
        auto* view = dynamic_cast<word::ui::WordWindowView*>(doc->activeWindow()->view());
        return view ? view->widget() : nullptr;
    }

    // Deletes the closed windows' widgets once the application has gone (declared first, gone last).
    struct FlushDeletes {
        ~FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } flushDeletes_;
    word::ui::WordWindowFactory factory_;
    word::Application app_;
};

}  // namespace testutil
