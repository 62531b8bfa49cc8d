#pragma once
// A tab window for tests: counts its living instances, records the arguments of its Init and can be
// told to fail there; its caption and image are settable.
#include "host/TabWindowBaseForm.h"

#include <QPointer>

namespace testutil {

class ProbeTabWindow : public TfrmTabWindowBase {
    Q_OBJECT
public:
    static inline int alive = 0;
    static inline bool failInit = false;

    struct InitArgs {
        QWidget* parent = nullptr;
        TZuProject* project = nullptr;
        int32_t tabId = 0;
        TZuDoc* doc = nullptr;
        int32_t mode = 0;
        bool visible = true;
        bool parented = false;
    } init;
    QString caption;
    int image = -1;

    ProbeTabWindow() { ++alive; }
    ~ProbeTabWindow() override { --alive; }

    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override
    {
        init = {AParent, Project, TabId, Doc, Mode, isVisible(), parentWidget() == AParent};
        if (failInit)
            throw vcl::Exception(QStringLiteral("Init failed"));
    }
    void GetCaption(QString& Caption) override { Caption = caption; }
    int GetImageIndex() override { return image; }
};

}  // namespace testutil
