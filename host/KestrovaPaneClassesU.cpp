/*
 * Registers the five task-pane classes by name with the add-in platform when constructed, and
 * unregisters the same names when destroyed. Three of them come from other units. The outline and
 * second-viewer panes are defined here; the second viewer shows only a fixed label.
 */
#include "host/KestrovaPaneClassesU.h"

#include "host/PanDocMetaDataU.h"
#include "host/PanPrjMgrU.h"
#include "host/PanTabsU.h"
#include "platform/addin/TaskPaneClasses.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Registered for completeness of the class names; no panes manager item shows them.
class TPanOutline : public adx::WordTaskPane {
public:
    TPanOutline() { setCaption(QStringLiteral("Outline")); }
};

class TPanSecondEditor : public adx::WordTaskPane {
public:
    TPanSecondEditor()
    {
        setCaption(QStringLiteral("Second Viewer"));
        auto* column = new QVBoxLayout(this);
        column->addWidget(
            new QLabel(QStringLiteral("You can view your research files or notes here when writing"), this));
    }
};

// These names must match the ones registered in the constructor, because the destructor
// unregisters exactly this list.
const char* const kClasses[] = {"TPanPrjMgr", "TPanDocMetaData", "TPanTabs", "TPanOutline", "TPanSecondEditor"};

}  // namespace

TKestrovaPaneClasses::TKestrovaPaneClasses()
{
    adx::RegisterTaskPaneClass(QStringLiteral("TPanPrjMgr"), [] { return new TPanPrjMgr; });
    adx::RegisterTaskPaneClass(QStringLiteral("TPanDocMetaData"), [] { return new TPanDocMetaData; });
    adx::RegisterTaskPaneClass(QStringLiteral("TPanTabs"), [] { return new TPanTabs; });
    adx::RegisterTaskPaneClass(QStringLiteral("TPanOutline"), [] { return new TPanOutline; });
    adx::RegisterTaskPaneClass(QStringLiteral("TPanSecondEditor"), [] { return new TPanSecondEditor; });
}

TKestrovaPaneClasses::~TKestrovaPaneClasses()
{
    // QString::fromLatin1 is enough, because the names are plain ASCII.
    for (const char* name : kClasses)
        adx::UnregisterTaskPaneClass(QString::fromLatin1(name));
}
