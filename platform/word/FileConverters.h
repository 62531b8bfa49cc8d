#pragma once
// File converters: the formats that the running version reads or writes beyond its built-in ones
// (its native ".doc", or ".docx" from version 12 on, ".rtf" and ".txt"), counted from 1. They come
// from the registered file codecs.
#include <QList>
#include <QString>
#include <QStringList>

namespace word {

class Application;
class FileCodec;

class FileConverter {
public:
    FileConverter(const FileCodec& codec, const QStringList& extensions, int saveFormat)
        : codec_(&codec),
          extensions_(extensions),
          saveFormat_(saveFormat)
    {}
    QString formatName() const;
    // The extensions, separated by blanks ("htm html").
    QString extensions() const;
    bool canOpen() const;
    bool canSave() const;
    // The format code that saves in this converter's format; 0 when it cannot save.
    int saveFormat() const { return saveFormat_; }

private:
    const FileCodec* codec_;
    QStringList extensions_;
    int saveFormat_;
};

class FileConverters {
public:
    explicit FileConverters(Application& app) : app_(&app) {}
    int count();
    FileConverter item(int index);

private:
    QList<FileConverter> list();
    Application* app_;
};

}  // namespace word
