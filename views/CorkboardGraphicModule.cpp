/*
 * Loads the corkboard images from the application's Qt resources, converting them to premultiplied
 * ARGB. The board background loads when the single shared instance is built; card images load on
 * the first GetCardImage call. Accessors return nullptr for an image that failed to load, so
 * painters can skip it.
 */
#include "views/CorkboardGraphicModule.h"

namespace {

QImage LoadPicture(const QString& Path)
{
    QImage image(Path);
    // Painted many times a second: keep it in the format the raster engine blends fastest.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TdmCorkboardGraphic& CorkboardGraphic()
{
    static TdmCorkboardGraphic* const instance = new TdmCorkboardGraphic;  // lives as long as the process
    return *instance;
}

TdmCorkboardGraphic::TdmCorkboardGraphic()
{
    const QImage cork = LoadPicture(QStringLiteral(":/images/corkboard/cork.png"));
    // A failed load adds nothing, so GetBoardBackground(0) then returns nullptr.
    if (!cork.isNull())
        BmpLstBoardBg.append(cork);
}

void TdmCorkboardGraphic::LoadCardImages()
{
    if (cardsLoaded_)
        return;
    cardBg_ = LoadPicture(QStringLiteral(":/images/corkboard/card.png"));
    cardStackBg_ = LoadPicture(QStringLiteral(":/images/corkboard/card_stack.png"));
    // The flag is set even when loads fail, so failed images are not retried.
    cardsLoaded_ = true;
}

const QImage* TdmCorkboardGraphic::GetCardImage(bool IsStack)
{
    LoadCardImages();
    const QImage& image = IsStack ? cardStackBg_ : cardBg_;
    return image.isNull() ? nullptr : &image;
}

const QImage* TdmCorkboardGraphic::GetBoardBackground(int Index)
{
    return Index >= 0 && Index < BmpLstBoardBg.size() ? &BmpLstBoardBg[Index] : nullptr;
}
