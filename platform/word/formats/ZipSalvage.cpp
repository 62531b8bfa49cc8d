#include "platform/word/formats/ZipSalvage.h"

#include <QList>

namespace word::formats {

namespace {

const char kLocalSignature[] = "PK\x03\x04";
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndRecord = 0x06054b50;
constexpr quint32 kDescriptor = 0x08074b50;
constexpr qint64 kLocalHeaderSize = 30;
constexpr quint16 kSizesInDescriptor = 0x0008;
constexpr quint16 kZip64ExtraId = 0x0001;
constexpr quint64 kZip64Marker = 0xFFFFFFFF;
constexpr qsizetype kMaxEntries = 0xFFFF;  // what an end record without zip64 counts

// Little-endian numbers of the damaged bytes, each read checked against their end.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}
    bool has(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at <= bytes_.size() && count <= bytes_.size() - at;
    }
    quint64 number(qint64 at, int width) const
    {
        quint64 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | uchar(bytes_[at + i]);
        return value;
    }
    bool signatureAt(qint64 at, quint32 signature) const { return has(at, 4) && number(at, 4) == signature; }
    const QByteArray& raw() const { return bytes_; }

private:
    const QByteArray& bytes_;
};

struct Entry {
    qint64 offset = 0;  // of its local header
    quint16 version = 0, flags = 0, method = 0, time = 0, date = 0;
    quint32 crc = 0;
    quint64 compressed = 0, size = 0;
    bool zip64 = false;  // the header carries 64-bit sizes, and so does its data descriptor
    QByteArray name;
    qint64 data = 0;  // where its data starts
    qint64 next = 0;  // where the record after it starts
};

void Put(QByteArray& out, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char(value >> (8 * i) & 0xFF));
}

// The 64-bit sizes of a header whose 32-bit ones are set to the marker.
void ReadZip64Sizes(const Bytes& b, qint64 extra, qint64 extraLength, Entry& e)
{
    for (qint64 at = extra; at + 4 <= extra + extraLength;) {
        const quint16 id = quint16(b.number(at, 2));
        const qint64 length = qint64(b.number(at + 2, 2));
        if (id == kZip64ExtraId && length >= 16) {
            e.size = b.number(at + 4, 8);
            e.compressed = b.number(at + 12, 8);
            e.zip64 = true;
            return;
        }
        at += 4 + length;
    }
}

// The fields of the local header at e.offset; false when the header runs past the end.
bool ReadHeader(const Bytes& b, Entry& e)
{
    const qint64 at = e.offset;
    if (!b.has(at, kLocalHeaderSize))
        return false;
    e.version = quint16(b.number(at + 4, 2));
    e.flags = quint16(b.number(at + 6, 2));
    e.method = quint16(b.number(at + 8, 2));
    e.time = quint16(b.number(at + 10, 2));
    e.date = quint16(b.number(at + 12, 2));
    e.crc = quint32(b.number(at + 14, 4));
    e.compressed = b.number(at + 18, 4);
    e.size = b.number(at + 22, 4);
    const qint64 nameLength = qint64(b.number(at + 26, 2));
    const qint64 extraLength = qint64(b.number(at + 28, 2));
    if (!b.has(at + kLocalHeaderSize, nameLength + extraLength))
        return false;
    e.name = b.raw().mid(at + kLocalHeaderSize, nameLength);
    if (e.compressed == kZip64Marker || e.size == kZip64Marker)
        ReadZip64Sizes(b, at + kLocalHeaderSize + nameLength, extraLength, e);
    e.data = at + kLocalHeaderSize + nameLength + extraLength;
    return true;
}

// A data descriptor (with or without its signature) closing the data of e: the first one whose
// compressed size is the distance from the start of the data to it.
bool FindDescriptor(const Bytes& b, Entry& e)
{
    const int width = e.zip64 ? 8 : 4;
    auto take = [&](qint64 descriptor, qint64 next) {
        e.crc = quint32(b.number(descriptor, 4));
        e.compressed = quint64(descriptor - e.data);
        e.size = b.number(descriptor + 4 + width, width);
        e.next = next;
        return true;
    };
    for (qint64 q = b.raw().indexOf("PK", e.data); q >= 0; q = b.raw().indexOf("PK", q + 1)) {
        if (b.signatureAt(q, kDescriptor) && b.has(q, 4 + 4 + 2 * width) &&
            b.number(q + 8, width) == quint64(q - e.data))
            return take(q + 4, q + 4 + 4 + 2 * width);
        const qint64 unsigned_ = q - 4 - 2 * width;  // a descriptor without signature ends at the next record
        if (unsigned_ >= e.data &&
            (b.signatureAt(q, kLocalHeader) || b.signatureAt(q, kCentralHeader) || b.signatureAt(q, kEndRecord)) &&
            b.number(unsigned_ + 4, width) == quint64(unsigned_ - e.data))
            return take(unsigned_, q);
    }
    return false;
}

// The entry whose local header is at e.offset, with its data delimited; false when that cannot be
// done within the bytes, or the entry is beyond what a directory without zip64 records.
bool ReadEntry(const Bytes& b, Entry& e)
{
    if (!ReadHeader(b, e))
        return false;
    if (e.flags & kSizesInDescriptor) {
        if (!FindDescriptor(b, e))
            return false;
    } else {
        if (!b.has(e.data, qint64(qMin<quint64>(e.compressed, quint64(b.raw().size()) + 1))))
            return false;
        e.next = e.data + qint64(e.compressed);
    }
    return quint64(e.next) < kZip64Marker && e.size < kZip64Marker;
}

QByteArray CentralDirectory(const QList<Entry>& entries)
{
    QByteArray out;
    for (const Entry& e : entries) {
        Put(out, kCentralHeader, 4);
        Put(out, 20, 2);  // made by: version 2.0
        for (quint64 field : {e.version, e.flags, e.method, e.time, e.date})
            Put(out, field, 2);
        Put(out, e.crc, 4);
        Put(out, e.compressed, 4);
        Put(out, e.size, 4);
        Put(out, quint64(e.name.size()), 2);
        Put(out, 0, 2 + 2 + 2 + 2);  // extra and comment lengths, disk, internal attributes
        Put(out, 0, 4);              // external attributes
        Put(out, quint64(e.offset), 4);
        out.append(e.name);
    }
    return out;
}

QByteArray EndRecord(qsizetype entries, qsizetype directorySize, qsizetype directoryOffset)
{
    QByteArray out;
    Put(out, kEndRecord, 4);
    Put(out, 0, 4);  // this disk, the directory's disk
    Put(out, quint64(entries), 2);
    Put(out, quint64(entries), 2);
    Put(out, quint64(directorySize), 4);
    Put(out, quint64(directoryOffset), 4);
    Put(out, 0, 2);  // comment length
    return out;
}

}  // namespace

SalvagedZip SalvageZip(const QByteArray& damaged)
{
    const Bytes b(damaged);
    SalvagedZip result;
    QList<Entry> entries;
    qint64 at = damaged.indexOf(kLocalSignature);
    result.restLost = at > 0;
    while (at >= 0) {
        if (entries.size() == kMaxEntries) {
            result.restLost = true;
            break;
        }
        Entry entry;
        entry.offset = at;
        if (!ReadEntry(b, entry)) {
            if (!entry.name.isNull())
                result.lost.append(QString::fromUtf8(entry.name));
            result.restLost = true;  // whatever followed it cannot be found
            break;
        }
        entries.append(entry);
        at = entry.next;
        if (!b.signatureAt(at, kLocalHeader)) {
            result.restLost = result.restLost || damaged.indexOf(kLocalSignature, at) >= 0;
            break;
        }
    }
    if (entries.isEmpty())
        return result;
    const qint64 end = entries.last().next;
    const QByteArray directory = CentralDirectory(entries);
    result.bytes = damaged.left(end) + directory + EndRecord(entries.size(), directory.size(), end);
    return result;
}

}  // namespace word::formats
