#pragma once
// The Word events the add-in module passes on to the forms that asked for them.
namespace word {
class Document;
class Window;
}  // namespace word

class IMSWordEventObserver {
public:
    virtual ~IMSWordEventObserver() = default;

    // A document that is no project's working document is about to close; Cancel stops the close
    // and the later observers' notices.
    virtual void DocumentBeforeClose(word::Document* Doc, bool IsActiveDoc, bool& Cancel) = 0;
    virtual void DocumentOpen(word::Document* Doc) = 0;
    virtual void Quit() = 0;
    virtual void WindowActivate(word::Document* Doc, word::Window* Wn) = 0;
};
