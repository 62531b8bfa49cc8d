#pragma once
// While one of these lives, Word shows its documents in its own windows, as the executable does.
// A fixture holds it as a member, so that it goes before the fixture's blank document and Word.
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/ui/WordWindowView.h"

#include <QCoreApplication>
#include <QEvent>

namespace testutil {

class InWordWindows {
public:
    InWordWindows(word::Application& app, const word::DocumentPtr& blank) : app_(app), blank_(blank)
    {
        app_.setWindowFactory(&factory_);
    }
    ~InWordWindows()
    {
        blank_->close(word::DoNotSaveChanges);  // its window goes before the factory does
        app_.setWindowFactory(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InWordWindows(const InWordWindows&) = delete;
    InWordWindows& operator=(const InWordWindows&) = delete;

private:
    word::Application& app_;
    const word::DocumentPtr& blank_;
    word::ui::WordWindowFactory factory_;
};

}  // namespace testutil
