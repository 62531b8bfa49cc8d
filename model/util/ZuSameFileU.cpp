/*
 * Absolute paths compare without touching the disk; canonical paths are empty for a missing file,
 * so they only match files that exist.
 */
#include "model/util/ZuSameFileU.h"

#include <QFileInfo>

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}
