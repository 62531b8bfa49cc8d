#pragma once
// What every program run at build time sets up before it writes with the add-in's or the word
// processor's code: no display, and per-user folders of its own run instead of the builder's.
#include <QByteArray>
#include <QTemporaryDir>

class TToolSetup {
public:
    TToolSetup()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            qputenv(var, userFolders_.path().toLocal8Bit());
    }

private:
    QTemporaryDir userFolders_;
};
