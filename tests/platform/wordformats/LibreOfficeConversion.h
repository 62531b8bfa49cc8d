#pragma once
// Files converted by LibreOffice (when it is installed), and texts picked from its flat XML.
#include "common/LibreOfficeText.h"
#include "common/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <pugixml.hpp>

namespace formattest {

// The paths of the files LibreOffice converted to the format of that extension, in one run (each
// run takes seconds); a file it could not convert has an empty path.
inline QStringList ConvertedFiles(const QString& soffice, const QStringList& files, const QString& extension,
                                  const testutil::TestFolder& folder)
{
    QStringList results;
    for (const QString& file : files)
        results.append(folder.file("lo-out/" + QFileInfo(file).completeBaseName() + "." + extension));
    testutil::RunLibreOffice(soffice, QStringList{"--convert-to", extension, "--outdir", folder.file("lo-out")} + files,
                             folder, results);
    for (QString& result : results)
        if (!QFileInfo::exists(result))
            result.clear();
    return results;
}

inline QString ConvertedFile(const QString& soffice, const QString& file, const QString& extension,
                             const testutil::TestFolder& folder)
{
    return ConvertedFiles(soffice, {file}, extension, folder).first();
}

// The file as LibreOffice's flat XML, or an empty document when it could not convert it.
inline pugi::xml_document LoadedXml(const QString& path)
{
    pugi::xml_document converted;
    if (!path.isEmpty())
        converted.load_file(QFile::encodeName(path).constData());
    return converted;
}

inline pugi::xml_document ConvertedByLibreOffice(const QString& soffice, const QString& file,
                                                 const testutil::TestFolder& folder)
{
    return LoadedXml(ConvertedFile(soffice, file, QStringLiteral("fodt"), folder));
}

// The text of each node the XPath finds, trimmed (an attribute's value).
inline QStringList Texts(const pugi::xml_document& doc, const char* xpath)
{
    QStringList texts;
    for (const pugi::xpath_node& found : doc.select_nodes(xpath)) {
        if (found.attribute()) {
            texts.append(QString::fromUtf8(found.attribute().value()));
            continue;
        }
        QString text;
        for (const pugi::xpath_node& piece : found.node().select_nodes(".//text()"))
            text += QString::fromUtf8(piece.node().value());
        texts.append(text.trimmed());
    }
    return texts;
}

}  // namespace formattest
