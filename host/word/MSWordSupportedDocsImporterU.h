#pragma once
// The importer of every file the word processor can open: its content becomes a document in the
// native format, with the text for the full-text index, the statistics and the page setup.
#include "host/word/ZuDocImporterBaseU.h"

namespace word {
class Application;
}

class TMSWordSupportedDocsImporter : public TZuDocImporter {
public:
    // True only when the content and its text were produced.
    bool Import(TZuDoc* Doc, const QString& FileName, bool Convert) override;
    static bool CanImport(const QString& FileName);
    static const TZuDocImporterClass Class;

private:
    static bool WriteContent(TZuDoc* Doc, const QString& FileName, word::Application& App);
    static bool ReadContent(TZuDoc* Doc, const QString& FileName, word::Application& App);
};
