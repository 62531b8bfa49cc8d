#pragma once
// The outline report: a copy of the report template with the project in its header table and one
// row per document of a branch, in outline order, the titles linked to the documents' exported files.
#include "host/word/ZuExporter.h"

#include <memory>

namespace word {
class Document;
class Row;
}  // namespace word

class TPrjOutlineRptExporterMSWord : public TZuExporter {
public:
    // OutputFile is the filled copy in the temporary folder (also after a failure); the caller moves
    // or deletes it. A missing or unusable template raises vcl::Exception.
    bool Export(TZuExportOptions& Options) override;

    void FillReport(const TZuExportOptions& Options, word::Document& Document);
    void FillHeader(const TZuExportOptions& Options, word::Document& Document);
    void FillRows(const TZuExportOptions& Options, word::Document& Document);
    void FillRow(const TZuExportOptions& Options, TZuDoc* Doc, word::Row Row);
};
