/*
 * Keeps an in-memory copy of one ini file: the lines before any section, then a list of sections,
 * each a list of key/value lines or kept lines. Every lookup first calls refresh, which reparses
 * only when the file's stat-based stamp differs from the last one read. Each change edits the
 * copy, saves the whole file, then records the new stamp so that its own write does not cause a
 * reload. Lookups return pointers into sections_, which stay valid until the next reparse or
 * append.
 */
#include "platform/vcl/IniFile.h"

#include "platform/vcl/Encoding.h"
#include "platform/vcl/Exception.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace vcl {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Changes with every write: ours replace the file (new inode), others change size or time.
QByteArray FileStamp(const QString& fileName)
{
    // A file that cannot be stat'ed gives an empty stamp, so a file deleted since the last read
    // counts as changed and then reads as empty.
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return {};
    return QByteArray::number(static_cast<qulonglong>(st.st_ino)) + ':' +
           QByteArray::number(static_cast<qlonglong>(st.st_size)) + ':' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec));
}

}  // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName) { refresh(); }

// Reloads when the file on disk is not the one last read, so that writes through another IniFile
// object (or another program) are seen, as the system's ini routines see them.
void IniFile::refresh() const
{
    const QByteArray stamp = FileStamp(fileName_);
    if (stamp == loadedStamp_)
        return;
    preamble_.clear();
    sections_.clear();
    loadedStamp_ = stamp;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Lines are split on '\n' and a trailing '\r' is removed, so files with either line ending
    // read the same.
    const QStringList lines = DecodeAnsi(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;  // the end of the last line, not a blank line
        const QString trimmed = line.trimmed();
        // A trimmed line in brackets opens a section, and the name inside the brackets is trimmed
        // too.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            sections_.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // An entry needs a non-empty name before its first '='; "=x" and lines starting with ';'
        // are kept as plain lines. The key is trimmed and the value kept exactly.
        const bool entry = eq > 0 && !trimmed.startsWith(u';');
        Line parsed = entry ? Line{line.left(eq).trimmed(), line.mid(eq + 1)} : Line{QString(), line};
        // Lines before any section are kept as raw text and are never looked up as keys.
        if (sections_.empty())
            preamble_ << line;
        else
            sections_.back().lines.push_back(parsed);
    }
}

void IniFile::save()
{
    QString text;
    for (const QString& line : preamble_)
        text += line + QStringLiteral("\r\n");
    for (const Section& s : sections_) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines)
            text += (l.key.isEmpty() ? l.value : l.key + u'=' + l.value) + QStringLiteral("\r\n");
    }
    // Written as UTF-8 whatever encoding the file was read in; QSaveFile writes a temporary file
    // and renames it over the target on commit.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        // A real stamp is either empty or holds ':', so this one never matches and the next read
        // drops the in-memory edit.
        loadedStamp_ = QByteArrayLiteral("unsaved");  // the next read takes the file as it is on disk
        throw Exception(QStringLiteral("Unable to write to ") + fileName_ + QStringLiteral(": ") + file.errorString());
    }
    // Recording the stamp of this write keeps the next refresh from reparsing the file.
    loadedStamp_ = FileStamp(fileName_);
}

IniFile::Section* IniFile::findSection(const QString& name) const
{
    refresh();
    // When names repeat, the first section of that name wins.
    for (Section& s : sections_)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Line* IniFile::findLine(const QString& section, const QString& key) const
{
    Section* s = findSection(section);
    if (s == nullptr)
        return nullptr;
    for (Line& l : s->lines)
        if (!l.key.isEmpty() && SameName(l.key, key))
            return &l;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Line* line = findLine(section, key);
    return line != nullptr ? line->value : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString text = readString(section, key).trimmed();
    bool ok = false;
    int value = 0;
    // Example: "$FF" gives 255, "0x1A" gives 26 and "12" gives 12; "12abc" or a missing key fails
    // and gives def.
    if (text.startsWith(u'$'))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const QString text = readString(section, key).trimmed();
    if (SameName(text, QStringLiteral("true")))
        return true;
    if (SameName(text, QStringLiteral("false")))
        return false;
    // Otherwise the integer rule applies: "2" is true, "0" is false, and "yes" gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw Exception(QStringLiteral("A value written to ") + fileName_ +
                        QStringLiteral(" holds a line break (key ") + key + u')');
    // An existing key is changed in place and keeps its position; a new key goes at the end of its
    // section, and a new section goes at the end of the file.
    if (Line* line = findLine(section, key)) {
        line->value = value;
    } else {
        Section* s = findSection(section);
        if (s == nullptr) {
            sections_.push_back({section, {}});
            s = &sections_.back();
        }
        s->lines.push_back({key, value});
    }
    save();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const { return findSection(section) != nullptr; }

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findLine(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList names;
    for (const Section& s : sections_)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                names << l.key;
    return names;
}

void IniFile::eraseSection(const QString& section)
{
    refresh();
    const auto before = sections_.size();
    // Removes every section of that name, not only the first.
    std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
    // Saves only when something was removed, so erasing a missing section does not write the file.
    if (sections_.size() != before)
        save();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (s == nullptr)
        return;
    const auto before = s->lines.size();
    // Removes every matching line, but only within the first section of that name.
    std::erase_if(s->lines, [&](const Line& l) { return !l.key.isEmpty() && SameName(l.key, key); });
    if (s->lines.size() != before)
        save();
}

}  // namespace vcl
