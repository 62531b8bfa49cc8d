#pragma once
// The shared image lists. Status and label icons stand for their ids (icon i is id i), and the
// names of their items are the default status and label names of new projects.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

class TZuDocStatusList;
class TZuDocLabelList;

// Icons of one size with a name per item, addressed by index.
class TPngImageList {
public:
    explicit TPngImageList(QSize size) : size_(size) {}
    void Add(const QString& name, const QIcon& icon) { items_.append({name, icon}); }
    int Count() const { return int(items_.size()); }
    QString Name(int index) const { return items_.at(index).name; }
    QIcon Icon(int index) const { return items_.at(index).icon; }
    QSize Size() const { return size_; }

private:
    struct Item {
        QString name;
        QIcon icon;
    };
    QSize size_;
    QList<Item> items_;
};

class TdmImages {
public:
    TdmImages();

    TPngImageList lstLabels{QSize(16, 16)};
    TPngImageList lstStatus{QSize(16, 16)};

    // Appends one item per icon, in order: id = icon index, name = the icon item's name.
    void BuildDefaultStatusList(TZuDocStatusList& List) const;
    void BuildDefaultLabelList(TZuDocLabelList& List) const;
};

// The process-wide images module, made on first use.
TdmImages* dmImages();
