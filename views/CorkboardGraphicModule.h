#pragma once
// The corkboard's pictures, shared by every board of the process: the cork texture the board is
// tiled with and the two card pictures (a single card and a stack of cards). The card size used by
// the whole corkboard is the single card's picture size.
#include <QImage>
#include <QList>
#include <QSize>

class TdmCorkboardGraphic {
public:
    // Card pictures are this size; their face is inset 8 pixels on the left, 3 on the right and 9 at
    // the bottom, where the shadow is.
    static constexpr int CardWidth = 239;
    static constexpr int CardHeight = 176;
    static QSize CardSize() { return {CardWidth, CardHeight}; }

    // The stack picture or the single one, loaded on first request; nullptr when it cannot be loaded.
    const QImage* GetCardImage(bool IsStack);
    // Item Index of the background list (0: the cork texture); nullptr past the end.
    const QImage* GetBoardBackground(int Index);

private:
    friend TdmCorkboardGraphic& CorkboardGraphic();
    TdmCorkboardGraphic();
    void LoadCardImages();

    QList<QImage> BmpLstBoardBg;
    QImage cardBg_;
    QImage cardStackBg_;
    bool cardsLoaded_ = false;
};

// The one instance of the process, made on first use.
TdmCorkboardGraphic& CorkboardGraphic();
