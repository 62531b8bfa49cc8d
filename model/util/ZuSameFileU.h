#pragma once
// Whether two file names name the same file: equal as absolute paths, or equal after canonicalisation
// (links and "..", another spelling of the same file), compared exactly.
#include <QString>

bool SameFile(const QString& a, const QString& b);
