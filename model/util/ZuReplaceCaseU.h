#pragma once
// A replacement takes the case pattern of the text it replaces, as word processors do when the search
// did not match case: "Lighthouse" -> "Beacon", "LIGHTHOUSE" -> "BEACON"; text found in lower or mixed
// case takes the replacement as it was typed.
#include <QString>

QString MatchCasePattern(const QString& Found, const QString& Replacement);
