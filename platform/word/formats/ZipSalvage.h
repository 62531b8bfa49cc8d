#pragma once
// A zip archive whose end record or central directory is damaged, rebuilt from the local file
// headers in front of each entry: the entries are followed from the start of the file, one after
// the other, up to the first that cannot be read, and given a new central directory.
#include <QByteArray>
#include <QStringList>

namespace word::formats {

struct SalvagedZip {
    QByteArray bytes;       // the entries found and a new directory; empty when no entry was found
    QStringList lost;       // entries whose header was read but whose data was not
    bool restLost = false;  // the scan stopped where more entries may have followed
};

SalvagedZip SalvageZip(const QByteArray& damaged);

}  // namespace word::formats
