#pragma once
// The word processor's events that the add-in module passes on to its observers (the welcome page
// and every project manager form), in registration order.
#include <memory>

namespace word {
class Document;
class Window;
using DocumentPtr = std::shared_ptr<Document>;
}  // namespace word

class IMSWordEventObserver {
public:
    virtual ~IMSWordEventObserver() = default;
    // A document that is no project's working document is about to close; setting Cancel stops the
    // close and the notice to later observers.
    virtual void DocumentBeforeClose(const word::DocumentPtr& Doc, bool IsActiveDoc, bool& Cancel) = 0;
    virtual void DocumentOpen(const word::DocumentPtr& Doc) = 0;
    virtual void Quit() = 0;
    virtual void WindowActivate(const word::DocumentPtr& Doc, word::Window* Wn) = 0;
};
