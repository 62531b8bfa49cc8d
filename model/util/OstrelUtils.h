#pragma once
// User-visible texts looked up by constant name, and the shared utility routines.
#include <QString>
#include <QVariant>
#include <QVariantList>

// The text of the constant Name, or "Can't find language string for ID " and Name when the table
// has no such constant.
QString GetLangStr(const QString& name);

// The text of Name used as a printf-like pattern (%s takes a string, %d an integer, %% a percent
// sign); a missing name or an argument that does not fit its placeholder gives the fallback text.
QString GetLangStrFmt(const QString& name, const QVariantList& args);

// True when the localisation table holds the constant.
bool HasLangStr(const QString& name);
