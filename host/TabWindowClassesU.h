#pragma once
// The tab window classes by name: a saved tab names its window's class (TZuTabInfo::TabTypeName), and
// the tab strip opens tabs by class. Each class is registered under its exact class name; asking for a
// name that no class was registered under raises an error naming it.
#include "host/TabWindowBaseForm.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

class TZuDoc;
class TZuProject;

// The names of the tab window classes, as they are stored with saved tabs.
namespace TabWindowClass {
inline const QString WordEditor = QStringLiteral("TMSWordEditor");
inline const QString StartPage = QStringLiteral("TfrmTabWindowStartPage");
inline const QString DocContent = QStringLiteral("TfrmTabWindowDocContent");
inline const QString EmptyPrjHint = QStringLiteral("TfrmTabWindowEmptyPrjHint");
inline const QString MultiColTreeView = QStringLiteral("TfrmTabWindowMultiColTreeView");
inline const QString Corkboard = QStringLiteral("TfrmTabWindowCorkboard");
inline const QString FileExplorer = QStringLiteral("TfrmFileExplorerForm");
}  // namespace TabWindowClass

// Creates a window of one class with the arguments of TfrmTabWindowBase::Create.
using TZuTabWindowFactory = std::function<TfrmTabWindowBase*(QObject* Owner, QWidget* AParent, TZuProject* Project,
                                                             int32_t TabId, TZuDoc* Doc, int32_t Mode)>;

class TZuTabWindowClasses {
public:
    // The process-wide registry, holding every tab window class built into the add-in.
    static TZuTabWindowClasses& Instance();

    // Registers T under its class name; T derives from TfrmTabWindowBase and carries Q_OBJECT.
    template <class T>
    void Register();
    void Register(const QString& ClassName, TZuTabWindowFactory Factory);

    // The name is registered exactly (letter case counts).
    bool IsRegistered(const QString& ClassName) const;
    // Throws vcl::Exception for a name no class is registered under; otherwise what the class's
    // creation does (TfrmTabWindowBase::Create).
    TfrmTabWindowBase* Create(const QString& ClassName, QObject* Owner, QWidget* AParent, TZuProject* Project,
                              int32_t TabId, TZuDoc* Doc, int32_t Mode) const;

private:
    TZuTabWindowClasses() = default;
    QHash<QString, TZuTabWindowFactory> factories_;
};

template <class T>
void TZuTabWindowClasses::Register()
{
    Register(QString::fromLatin1(T::staticMetaObject.className()),
             [](QObject* Owner, QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) {
                 return static_cast<TfrmTabWindowBase*>(
                     TfrmTabWindowBase::Create<T>(Owner, AParent, Project, TabId, Doc, Mode));
             });
}

// Registers T when the program starts, from T's own unit:
//     const TZuTabWindowClassRegistrar<TfrmTabWindowCorkboard> registrar;
// The plug-in and the tests link every unit of the add-in (a whole archive), so none is left out.
template <class T>
class TZuTabWindowClassRegistrar {
public:
    TZuTabWindowClassRegistrar() { TZuTabWindowClasses::Instance().Register<T>(); }
};
