/*
 * Loads the shared image lists from SVG files in resource folders and renders them on demand. Each
 * TPngImageList keeps a name and a file per SVG, in file-name order. Icon renders a picture at
 * scale 1 and 2 the first time and caches the icon in the mutable item, while Pixmap renders
 * afresh on every call. TdmImages builds every list with its size and folder and gives the label
 * and status lists fixed names. Those two lists fill the default status and label lists, and
 * dmImages creates the module on its first call.
 */
#include "host/ImagesModule.h"

#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QStringList kStatusNames = {"N/A",          "Done",       "Important", "Approved", "In Progress",
                                  "Needs Review", "Waiting On", "TO DO",     "Status 1", "Status 2"};
const QStringList kLabelNames = {"N/A",   "Concept", "Scene",   "Character", "Place",
                                 "Event", "Label 1", "Label 2", "Label 3"};

QPixmap RenderSvg(const QString& file, QSize size, qreal scale)
{
    // The buffer is allocated at size times scale: 16 x 16 at scale 2 is 32 x 32 pixels. Setting
    // the device pixel ratio afterwards makes the pixmap report 16 x 16 as its logical size.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// "07-document.svg" is item 7, named "document".
QString NameOfFile(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    // "07-document" gives "document". With no hyphen, indexOf returns -1, so mid(0) returns the
    // whole base name.
    return base.mid(base.indexOf(u'-') + 1);
}

template <typename List>
void AppendItems(const TPngImageList& images, List& list)
{
    for (int i = 0; i < images.Count(); ++i)
        list.Add(i, images.Name(i));
}

}  // namespace

// --- image lists ----------------------------------------------------------------------------------

TPngImageList::TPngImageList(QSize Size, const QString& Folder, const QStringList& Names) : size_(Size)
{
    // QDir::Name sorts the file names as text, so "07-document.svg" comes before "10-…".
    const QStringList files = QDir(Folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (int i = 0; i < files.size(); ++i) {
        // Names beyond the file count are ignored, and files beyond the Names list fall back to
        // the name in their file name.
        const QString name = i < Names.size() ? Names[i] : NameOfFile(files[i]);
        items_.append({name, Folder + u'/' + files[i], {}});
    }
}

QIcon TPngImageList::Icon(int Index) const
{
    const Item& item = items_.at(Index);
    // The icon is filled on the first request only. It holds both a 1x and a 2x pixmap, so that
    // QIcon can choose by the screen's pixel ratio.
    if (item.icon.isNull()) {
        item.icon.addPixmap(RenderSvg(item.file, size_, 1));
        item.icon.addPixmap(RenderSvg(item.file, size_, 2));
    }
    return item.icon;
}

QPixmap TPngImageList::Pixmap(int Index) const { return RenderSvg(items_.at(Index).file, size_, 1); }

// --- the module -----------------------------------------------------------------------------------

TdmImages::TdmImages()
    : lstCommon({16, 16}, QStringLiteral(":/images/common")),
      lstProjectTree({16, 16}, QStringLiteral(":/images/tree")),
      lstArrows({156, 156}, QStringLiteral(":/images/arrows")),
      lstCommon24({24, 24}, QStringLiteral(":/images/24px")),
      lstLabels({16, 16}, QStringLiteral(":/images/labels"), kLabelNames),
      lstStatus({16, 16}, QStringLiteral(":/images/status"), kStatusNames),
      lst10px({10, 10}, QStringLiteral(":/images/10px")),
      pngUpArrow({73, 144}, QStringLiteral(":/images/up-arrow")),
      ImgLst64({64, 64}, QStringLiteral(":/images/64px")),
      ImgLst48({48, 48}, QStringLiteral(":/images/48px"))
{}

void TdmImages::BuildDefaultStatusList(TZuDocStatusList& List) const { AppendItems(lstStatus, List); }

void TdmImages::BuildDefaultLabelList(TZuDocLabelList& List) const { AppendItems(lstLabels, List); }

QPixmap TdmImages::GetCollapseGlyph() const { return lst10px.Pixmap(0); }

QPixmap TdmImages::GetExpandGlyph() const { return lst10px.Pixmap(1); }

QPixmap TdmImages::GetCommonBitmap(int Index, vcl::TColor TransparentColor) const
{
    QPixmap pixmap = lstCommon.Pixmap(Index);
    // With MaskInColor, the mask hides every pixel that equals the given colour.
    if (TransparentColor != 0)
        pixmap.setMask(pixmap.createMaskFromColor(vcl::ToQColor(TransparentColor), Qt::MaskInColor));
    return pixmap;
}

TdmImages* dmImages()
{
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static TdmImages* const instance = new TdmImages;  // lives as long as the process
    return instance;
}
