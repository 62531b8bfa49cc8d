#pragma once
// The user's temporary folder moved for a test: TMPDIR set for the helper's life, and this process's
// temporary folder taken again in the one it had after.
#include "model/util/ZuProcessTempU.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testutil {

class TempRootForTest {
public:
    explicit TempRootForTest(const QString& root) : kept_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(root));
    }
    ~TempRootForTest()
    {
        qputenv("TMPDIR", kept_);
        ProcessTempFolder();
    }
    TempRootForTest(const TempRootForTest&) = delete;
    TempRootForTest& operator=(const TempRootForTest&) = delete;

private:
    QByteArray kept_;
};

}  // namespace testutil
