#pragma once
// Importers turn a file from disk into a project document. Each kind of importer is a class
// registered in one process-wide list, which picks, per file, the first class that can import it.
#include <QList>
#include <QString>

#include <memory>

class TZuDoc;

class TZuDocImporter {
public:
    virtual ~TZuDocImporter() = default;
    // Fills what every import sets (name, kind, origin, dates); false: the content is not imported.
    virtual bool Import(TZuDoc* Doc, const QString& FileName, bool Convert);
};

// An importer class: whether it takes a file, and a new importer of its kind.
struct TZuDocImporterClass {
    bool (*CanImport)(const QString& FileName);
    std::unique_ptr<TZuDocImporter> (*Create)();
};

class TZuDocImporterClassList {
public:
    // Adds the class unless it is listed already.
    void RegisterImporterClass(const TZuDocImporterClass* Class);
    // Without Convert the default class, when one is set; else the first class, in registration order,
    // that takes the file; else the default class. nullptr when none.
    const TZuDocImporterClass* FindImporterClass(const QString& FileName, bool Convert) const;

    // The class for files taken as they are; no importer of that kind exists, so it stays unset.
    const TZuDocImporterClass* DefaultImporterClass = nullptr;

private:
    QList<const TZuDocImporterClass*> classes_;
};

// The list of the process, made on first use.
TZuDocImporterClassList& GetDocImporterClassList();
