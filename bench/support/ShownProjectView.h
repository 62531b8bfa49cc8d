#pragma once
// A tree view over a loaded project (see LoadedProject.h), observing it, shown at a size and rendered
// as its paint event renders it. View is a project tree form: it has Rebuild() and treePrj.
#include "support/LoadedProject.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>

namespace benchsupport {

template <typename View>
class TShownProjectView {
public:
    // Make creates the view over the project it is given.
    template <typename Make>
    TShownProjectView(int Documents, int FolderDepth, QSize Size, Make&& make)
        : loaded(Documents, FolderDepth),
          view(make(loaded.Project()))
    {
        loaded.Project()->AddObserver(view.get());
        view->resize(Size);
        view->show();
        view->Rebuild();
        Paint();
    }

    // Renders the tree's visible rows into an image of the screen's size.
    void Paint()
    {
        QWidget* viewport = view->treePrj->viewport();
        if (screen_.size() != viewport->size())
            screen_ = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&screen_);
    }

    TLoadedProject loaded;
    std::unique_ptr<View> view;  // declared after the project: goes before the project it observes

private:
    QImage screen_;
};

}  // namespace benchsupport
