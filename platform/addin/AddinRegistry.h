#pragma once
// The word processor's add-in registry: an ini file with one section per add-in class, in the user's
// configuration folder, and one for all users in the shared folder. A user's entry of a class wins
// over the all-users entry of the same class.
#include <QList>
#include <QString>
#include <QUuid>

namespace adx {

struct AddinEntry {
    QString className;  // the section name
    QUuid classId;
    QString library;  // absolute path of the plug-in library
    QString addInName;
    QString description;
};

// Which list a registration writes: the add-in's own choice, or the one the person registering named
// (tamblor --register writes the user's own list, --all-users the installation's).
enum class RegistrationScope { AsTheAddinAsks, User, AllUsers };
void SetRegistrationScope(RegistrationScope scope);
RegistrationScope CurrentRegistrationScope();

QString AddinRegistryFile(bool allUsers);
// Throws vcl::Exception when the file cannot be written.
void WriteAddinEntry(const AddinEntry& entry, bool allUsers);
// Removes the class from the files of the registration scope (both while the add-in decides); true when
// it was in either. Throws when a file cannot be written.
bool RemoveAddinEntry(const QString& className);
QList<AddinEntry> RegisteredAddins();

}  // namespace adx
