#pragma once
// "[Content_Types].xml" of a package being written: the media type of each part, by extension
// or by part name.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace word::formats {

class ContentTypes {
public:
    void addDefault(const QString& extension, const QString& type);
    void addOverride(const QString& partName, const QString& type);
    QByteArray toXml() const;

private:
    QList<QPair<QString, QString>> defaults_;
    QList<QPair<QString, QString>> overrides_;
};

}  // namespace word::formats
