/*
 * Opens a stored project with the import hooks registered and writes the files to import into a
 * folder of their own. SetUp must run first: it creates the project and that folder. MakeFile
 * writes documents through the word processor double, while WriteBytes and CopyData place raw
 * bytes or bundled data files in the same folder. RecordedSections and Child read back what an
 * import left in a document's metadata and in the outline.
 */
#pragma once
// A stored project, the word processor of the add-in module and the importer installed; files to
// import are written into a folder whose name has blanks, a dot and non-ASCII letters.
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "common/WordHostDouble.h"
#include "views/ImportHooksU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testutil {

class ImportFixture : public ::testing::Test, protected StoredProject {
protected:
    WordHostDouble host;
    // Bound to the host's application, which works because host is declared before this member and
    // so is constructed first.
    word::Application& app = host.app;
    QString source;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        RegisterImportHooks();
        // The folder name holds blanks, a dot, a dash and accented letters, so each import path
        // carries all of them.
        source = folder.file(QStringLiteral("Mixed files v1.2 – Résumé"));
        ASSERT_TRUE(QDir().mkpath(source));
    }

    QString Source(const QString& name) const { return source + QLatin1Char('/') + name; }

    // A file the word processor writes: Text in the first section, laid out as Setup.
    QString MakeFile(const QString& name, const QString& text, int format, const word::PageSetup& setup = {})
    {
        word::DocumentPtr doc = app.documents().add(false);
        doc->content().setText(text);
        // Applies Setup to section 1 only; with no Setup given, a default-constructed PageSetup is
        // applied.
        doc->sections().item(1).setPageSetup(setup);
        doc->saveAs(Source(name), format);
        doc->close(word::DoNotSaveChanges);
        return Source(name);
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Source(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Returns the path even when opening failed, which the EXPECT above records. The file is
        // closed when f goes out of scope.
        return f.fileName();
    }
    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        // An unreadable file gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString CopyData(const QString& dataName, const QString& name) const
    {
        EXPECT_TRUE(QFile::copy(DataFile(dataName), Source(name)));
        return Source(name);
    }

    static word::PageSetup A4()
    {
        word::PageSetup setup;
        setup.pageWidth = 595.3f;
        setup.pageHeight = 841.9f;
        return setup;
    }
    static word::PageSetup LetterLandscape()
    {
        word::PageSetup setup;
        setup.orientation = 1;
        setup.pageWidth = 792;
        setup.pageHeight = 612;
        return setup;
    }

    // "width x height / orientation" of each section the document's metadata records.
    static QStringList RecordedSections(TZuDoc* doc)
    {
        QStringList sections;
        const auto metaData = doc->GetMetaData(true);
        // A document with no Sections entry gives an empty list. Sizes are rounded, so a width of
        // 595.3 reports as 595.
        for (const auto& section : metaData.value("Sections", nlohmann::ordered_json::array())) {
            const auto& setup = section["PageSetup"];
            sections << QStringLiteral("%1x%2/%3")
                            .arg(qRound(setup["PageWidth"].get<double>()))
                            .arg(qRound(setup["PageHeight"].get<double>()))
                            .arg(setup["Orientation"].get<int>());
        }
        return sections;
    }
    static TZuDoc* Child(TZuDoc* parent, const QString& title)
    {
        for (TZuDoc* child = parent->FirstChild; child; child = child->NextSibling)
            if (child->Title == title)
                return child;
        return nullptr;
    }
};

}  // namespace testutil
