#include "host/ImagesModule.h"

#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"

#include <QPainter>
#include <QPixmap>

namespace {

const char* const kStatusNames[] = {"N/A",         "Done",         "Important", "Approved", "In Progress",
                                    "Needs Review", "Waiting On", "TO DO",     "Status 1", "Status 2"};
const char* const kLabelNames[] = {"N/A",   "Concept", "Scene",   "Character", "Place",
                                   "Event", "Label 1", "Label 2", "Label 3"};

// A marker in a colour of its own per index: a dot for statuses, a tag-like square for labels.
QIcon MarkerIcon(QSize size, int index, int count, bool round)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = index == 0 ? QColor(Qt::lightGray) : QColor::fromHsv(360 * (index - 1) / count, 170, 220);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(2.5, 2.5, -2.5, -2.5);
    if (round)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, 2, 2);
    return QIcon(pixmap);
}

template <std::size_t N>
void FillList(TPngImageList& list, const char* const (&names)[N], bool round)
{
    for (std::size_t i = 0; i < N; ++i)
        list.Add(QString::fromLatin1(names[i]), MarkerIcon(list.Size(), int(i), int(N), round));
}

template <typename List>
void AppendItems(const TPngImageList& images, List& list)
{
    for (int i = 0; i < images.Count(); ++i)
        list.Add(i, images.Name(i));
}

}  // namespace

TdmImages::TdmImages()
{
    FillList(lstStatus, kStatusNames, true);
    FillList(lstLabels, kLabelNames, false);
}

void TdmImages::BuildDefaultStatusList(TZuDocStatusList& List) const { AppendItems(lstStatus, List); }

void TdmImages::BuildDefaultLabelList(TZuDocLabelList& List) const { AppendItems(lstLabels, List); }

TdmImages* dmImages()
{
    static TdmImages* const instance = new TdmImages;   // lives as long as the process
    return instance;
}
