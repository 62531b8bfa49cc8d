#pragma once
// An ini file as the system writes and reads it: a section name in square brackets on a line of its
// own, then "key=value" lines. Sections and keys keep the order they were written in, values stay
// exactly as written (no trimming, no escaping), and section and key names are found without regard
// to case. Other lines (comments, blank lines) are kept. Every write goes to disk at once, through a
// temporary file renamed into place; every read sees the file as it is on disk now. Read as UTF-8
// when valid, else as Windows-1252; written as UTF-8 with lines ending "\r\n".
// (Not QSettings: it escapes backslashes and reorders keys.)
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vcl {

class IniFile {
public:
    explicit IniFile(const QString& fileName);
    const QString& fileName() const { return fileName_; }

    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    int readInteger(const QString& section, const QString& key, int def) const;  // decimal, "$" or "0x" hex
    // "0" is false and any other integer true; "True"/"False" are understood too; else def.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Writes throw vcl::Exception when the file cannot be written, or when the value holds a line
    // break (it would split the line and lose the rest of the value).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);  // "1" or "0"

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;                    // in file order
    QStringList keys(const QString& section) const;  // in file order
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct Line {
        QString key;    // empty for a kept comment or blank line
        QString value;  // the value, or the whole kept line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    void refresh() const;
    void save();
    Section* findSection(const QString& name) const;
    Line* findLine(const QString& section, const QString& key) const;

    QString fileName_;
    mutable QStringList preamble_;  // lines before the first section
    mutable std::vector<Section> sections_;
    mutable QByteArray loadedStamp_;  // identity of the file last read (inode, size, time)
};

}  // namespace vcl
