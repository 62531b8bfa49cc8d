#pragma once
// A fresh folder for one test, removed when the test ends.
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testutil {

class TestFolder {
public:
    TestFolder() : dir_(QDir::tempPath() + "/case-XXXXXX") {}
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes to a file in the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private:
    QTemporaryDir dir_;
};

// A fixture file under tests/data.
inline QString DataFile(const QString& name) { return QStringLiteral(TAMBLOR_TEST_DATA_DIR) + "/" + name; }

}  // namespace testutil
