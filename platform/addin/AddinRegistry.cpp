/*
 * Reads and writes the ini-file add-in registry, one section per class with four keys. A
 * registration scope held in a function-local static can override the add-in's own all-users
 * choice, both when an entry is written and when one is removed. RegisteredAddins merges the
 * shared list with the user's list.
 */
#include "platform/addin/AddinRegistry.h"

#include "platform/vcl/IniFile.h"
#include "platform/vcl/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace adx {

namespace {

const QString kClassId = QStringLiteral("ClassId");
const QString kLibrary = QStringLiteral("Library");
const QString kName = QStringLiteral("FriendlyName");
const QString kDescription = QStringLiteral("Description");

QList<AddinEntry> ReadEntries(const QString& fileName)
{
    QList<AddinEntry> entries;
    // A missing file reads as an empty list, not as an error.
    if (!QFileInfo::exists(fileName))
        return entries;
    const vcl::IniFile ini(fileName);
    for (const QString& section : ini.sections()) {
        // A ClassId that does not parse gives a null QUuid; sections with no Library are dropped.
        AddinEntry entry{section, QUuid::fromString(ini.readString(section, kClassId)),
                         ini.readString(section, kLibrary), ini.readString(section, kName),
                         ini.readString(section, kDescription)};
        if (!entry.library.isEmpty())
            entries.append(entry);
    }
    return entries;
}

RegistrationScope& Scope()
{
    static RegistrationScope scope = RegistrationScope::AsTheAddinAsks;
    return scope;
}

}  // namespace

void SetRegistrationScope(RegistrationScope scope) { Scope() = scope; }

RegistrationScope CurrentRegistrationScope() { return Scope(); }

QString AddinRegistryFile(bool allUsers)
{
    const QString folder = allUsers ? vcl::GetShell().specialFolder(vcl::sfCommonAppData)
                                    : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Both lists use the same relative name, each under its own folder.
    return folder + QStringLiteral("/tamblor/addins.ini");
}

void WriteAddinEntry(const AddinEntry& entry, bool allUsers)
{
    // With AsTheAddinAsks the argument stands; otherwise the scope decides, e.g. AllUsers writes
    // the shared file even when allUsers is false.
    if (Scope() != RegistrationScope::AsTheAddinAsks)
        allUsers = Scope() == RegistrationScope::AllUsers;
    const QString fileName = AddinRegistryFile(allUsers);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    vcl::IniFile ini(fileName);
    // Erasing first leaves only the four keys written below, dropping any other keys the section
    // had.
    ini.eraseSection(entry.className);
    ini.writeString(entry.className, kClassId, entry.classId.toString());
    ini.writeString(entry.className, kLibrary, entry.library);
    ini.writeString(entry.className, kName, entry.addInName);
    ini.writeString(entry.className, kDescription, entry.description);
}

bool RemoveAddinEntry(const QString& className)
{
    bool found = false;
    for (bool allUsers : {false, true}) {
        // Under User only the user file is visited, under AllUsers only the shared one, and under
        // AsTheAddinAsks both.
        if (Scope() != RegistrationScope::AsTheAddinAsks && allUsers != (Scope() == RegistrationScope::AllUsers))
            continue;
        const QString fileName = AddinRegistryFile(allUsers);
        // A missing file is skipped, so removing an entry never creates one.
        if (!QFileInfo::exists(fileName))
            continue;
        vcl::IniFile ini(fileName);
        if (ini.sectionExists(className)) {
            ini.eraseSection(className);
            found = true;
        }
    }
    return found;
}

QList<AddinEntry> RegisteredAddins()
{
    // A user entry whose class name matches, ignoring case, replaces the shared one in place, and
    // the rest are appended; e.g. shared [A, B] with user [b, C] gives [A, b, C].
    QList<AddinEntry> entries = ReadEntries(AddinRegistryFile(true));
    for (const AddinEntry& own : ReadEntries(AddinRegistryFile(false))) {
        auto same = std::find_if(entries.begin(), entries.end(), [&](const AddinEntry& e) {
            return e.className.compare(own.className, Qt::CaseInsensitive) == 0;
        });
        if (same != entries.end())
            *same = own;
        else
            entries.append(own);
    }
    return entries;
}

}  // namespace adx
