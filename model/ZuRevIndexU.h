#pragma once
// The revision index of a backup archive ("Revision_index.ini"): one section per revision in backup
// order, named "REV " and the number, with the keys Rev_no, Rev_name, Backup_time (US English),
// Project_file (the archive entry of the revision's project copy) and Remarks (Base64 of the text, so
// that line breaks stay on one ini line).
#include "model/ZuZipBakMgrU.h"
#include "platform/vcl/IniFile.h"

#include <QString>

#include <memory>

class TZuRevIndex {
public:
    // Works on FileName, which need not exist yet.
    explicit TZuRevIndex(const QString& FileName) : Ini_(FileName) {}
    const QString& FileName() const { return Ini_.fileName(); }

    // The Rev_no of the last section (-1 when it has none); 0 when there is no section.
    int LastRevNo() const;
    void Append(const TZuRev& Rev, const QString& ProjectEntry);
    // The entry name of a revision's project copy; empty when the index does not know it.
    QString ProjectEntry(int RevNo) const;
    // Every section as a revision; nullptr when there is none.
    std::unique_ptr<TZuRevList> Revisions() const;

private:
    vcl::IniFile Ini_;
};
