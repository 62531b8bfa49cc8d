#pragma once
// The shared image lists. Their pictures are our own SVG files under resources/images, one folder
// per list, each file named by its index ("07-document.svg"); other units refer to them by index.
// Status and label icons stand for their ids (icon i is id i), and the names of their items are the
// default status and label names of new projects.
#include "platform/vcl/Colors.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class TZuDocStatusList;
class TZuDocLabelList;

// Pictures of one size with a name per item, addressed by index; each is drawn when first asked for.
class TPngImageList {
public:
    // The SVG files of the resource folder, in the order of their index prefixes; Names, when given,
    // name the items in that order (one per file), else an item is named after its file.
    TPngImageList(QSize Size, const QString& Folder, const QStringList& Names = {});

    int Count() const { return int(items_.size()); }
    QString Name(int Index) const { return items_.at(Index).name; }
    QIcon Icon(int Index) const;
    QPixmap Pixmap(int Index) const;  // at the list's size
    QSize Size() const { return size_; }

private:
    struct Item {
        QString name;
        QString file;
        mutable QIcon icon;
    };
    QSize size_;
    QList<Item> items_;
};

class TdmImages {
public:
    TdmImages();

    TPngImageList lstCommon;       // 16 x 16, 63: actions, menus, tabs and trees
    TPngImageList lstProjectTree;  // 16 x 16, 9: project tree nodes by document kind
    TPngImageList lstArrows;       // 156 x 156, 1: the arrow of the empty-project hint
    TPngImageList lstCommon24;     // 24 x 24, 1: the second viewer's title icon
    TPngImageList lstLabels;       // 16 x 16, 9: image index = label id
    TPngImageList lstStatus;       // 16 x 16, 10: image index = status id
    TPngImageList lst10px;         // 10 x 10, 3: 0 collapse, 1 expand glyph of collapsible panels
    TPngImageList pngUpArrow;      // 73 x 144, 1: the arrow of the empty-tree hint
    TPngImageList ImgLst64;        // 64 x 64, 7: big buttons of the new-tab frame and the start page
    TPngImageList ImgLst48;        // 48 x 48, 1: the about box logo

    // Appends one item per icon, in order: id = icon index, name = the icon item's name.
    void BuildDefaultStatusList(TZuDocStatusList& List) const;
    void BuildDefaultLabelList(TZuDocLabelList& List) const;

    // New pictures, owned by the caller.
    QPixmap GetCollapseGlyph() const;
    QPixmap GetExpandGlyph() const;
    // Image Index of lstCommon; a TransparentColor other than 0 also makes that colour transparent.
    QPixmap GetCommonBitmap(int Index, vcl::TColor TransparentColor) const;
};

// The process-wide images module, made on first use.
TdmImages* dmImages();
