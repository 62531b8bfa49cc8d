// The tamblor executable: the word processor that hosts the add-ins.
//   tamblor [FILE...]            opens the files (a blank document when none is given)
//   tamblor --register [--all-users] LIB     registers an add-in library (runs its DllRegisterServer)
//                                            for this user, or for every user of the installation
//   tamblor --unregister [--all-users] LIB   removes it again
#include "platform/addin/AddinLoader.h"
#include "platform/addin/AddinRegistry.h"
#include "platform/vcl/CrashReportOffer.h"
#include "platform/vcl/CrashReporter.h"
#include "platform/vcl/Ui.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/OleError.h"
#include "platform/word/Recovery.h"
#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WindowPlacement.h"
#include "platform/word/ui/WordWindowView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

int RunRegistration(int argc, char** argv, bool unregister)
{
    QCoreApplication app(argc, argv);
    const bool allUsers = argc > 2 && QByteArray(argv[2]) == "--all-users";
    const int libraryArg = allUsers ? 3 : 2;
    if (argc <= libraryArg) {
        std::fprintf(stderr, "usage: tamblor %s [--all-users] LIBRARY\n", argv[1]);
        return 2;
    }
    adx::SetRegistrationScope(allUsers ? adx::RegistrationScope::AllUsers : adx::RegistrationScope::User);
    QString error;
    if (!adx::RunServerRegistration(QString::fromLocal8Bit(argv[libraryArg]), unregister, &error)) {
        std::fprintf(stderr, "tamblor: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Where the recovery copies of documents with unsaved changes are kept, apart from the documents.
QString RecoveryRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tamblor/Recovery"));
}

void OpenFiles(word::Application& app, const QStringList& files)
{
    for (const QString& file : files) {
        try {
            app.documents().open(file);
        } catch (const word::OleError& e) {
            vcl::GetUi().showError(QString::fromUtf8(e.what()));
        }
    }
    if (app.documents().count() == 0)
        app.documents().add();
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (command == "--register" || command == "--unregister")
        return RunRegistration(argc, argv, command == "--unregister");
    if (!HasDisplay()) {
        std::fprintf(stderr, "tamblor: no display found (set DISPLAY, or run it under xvfb-run)\n");
        return 1;
    }

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Tamblor");
    QApplication::setQuitOnLastWindowClosed(false);
    vcl::CrashReporter::Install(vcl::CrashReporter::DefaultReportFolder());

    word::Application wordApp;
    word::ui::WordWindowFactory windows;
    const word::ui::WindowPlacement placement;
    wordApp.setWindowFactory(&windows);
    word::Recovery& recovery = word::Recovery::instance();
    recovery.start(wordApp, RecoveryRoot());
    adx::AddinLoader addins(&wordApp);
    addins.loadRegistered();

    // The word processor quits after File > Exit, and when the user has closed its last window.
    bool quitRaised = false;
    QObject::connect(&wordApp, &word::Application::quitting, &qtApp, [&quitRaised] {
        quitRaised = true;
        QTimer::singleShot(0, &QCoreApplication::quit);
    });
    QObject::connect(&word::ui::WindowList::instance(), &word::ui::WindowList::windowClosing, &qtApp, [&] {
        QTimer::singleShot(0, &qtApp, [&] {
            if (!quitRaised && word::ui::WindowList::instance().windows().isEmpty())
                wordApp.quit();
        });
    });

    OpenFiles(wordApp, QApplication::arguments().mid(1));
    // What a crash left is offered once the windows are up (and the add-ins' report composer is attached):
    // the writer's text first, then the report.
    QTimer::singleShot(0, &qtApp, [&] {
        recovery.offerLeftOvers(wordApp, RecoveryRoot());
        vcl::CrashReportOffer::OfferPendingReports();
    });
    const int rc = QApplication::exec();
    addins.unloadAll();
    recovery.stop();
    wordApp.setWindowFactory(nullptr);
    return rc;
}
