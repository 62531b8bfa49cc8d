// The tamblor executable: the word processor that hosts the add-in.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                          qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (headless) {
        std::fprintf(stderr, "tamblor: no display found (set DISPLAY or run under xvfb-run)\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tamblor");
    QMainWindow window;
    window.setWindowTitle("Tamblor");
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
