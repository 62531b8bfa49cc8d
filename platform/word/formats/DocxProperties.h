#pragma once
// The document properties of a .docx: core properties (docProps/core.xml) and the extended ones
// this program keeps (docProps/app.xml).
#include "platform/word/DocumentContent.h"

#include <QByteArray>

#include <pugixml.hpp>

namespace word::formats::docx {

QByteArray WriteCoreProperties(const DocumentProperties& properties);
QByteArray WriteAppProperties(const DocumentProperties& properties);
void ReadCoreProperties(const pugi::xml_document& part, DocumentProperties& properties);
void ReadAppProperties(const pugi::xml_document& part, DocumentProperties& properties);

}  // namespace word::formats::docx
