#pragma once
// One index card of the corkboard. A card knows nothing of documents: it carries the host's object
// (DataSourceObj) and asks its board, through ICardTalker, for what it shows. Positions are board
// coordinates (pixels, origin at the board's top-left). A card draws itself straight onto the
// board's painter: no picture is kept per card.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>

class QPainter;
class TZuCard;

// What a card asks its board for.
class ICardTalker {
public:
    virtual QString GetCardText(TZuCard* Card) = 0;
    virtual QString GetCardTitle(TZuCard* Card) = 0;
    // The card stands for a stack (a document with children or a folder).
    virtual bool IsCardStack(TZuCard* Card) = 0;
    // Leaves Text and Color as they are when there is nothing to say.
    virtual void GetStampText(TZuCard* Card, QString& Text, QRgb& Color) = 0;

protected:
    ~ICardTalker() = default;
};

class TZuCard {
public:
    // Id tells the card in posted messages, which never carry pointers.
    TZuCard(ICardTalker* Talker, int Id);

    void* DataSourceObj = nullptr;  // the host's object; not owned
    const int Id;
    QPoint Target{-1, -1};  // where the layout wants the top-left corner
    int32_t GridCol = -1;
    int32_t GridRow = -1;
    QVector<QPoint> MovePath;
    int32_t PathIndex = 0;
    int MasterAlpha = 255;  // 150 while the user drags the card
    quint64 ZOrder = 0;     // higher is nearer the viewer

    // --- texts, through the talker ---
    QString GetTitle() const;
    QString GetText() const;
    bool IsStack() const;
    const QImage* GetImage() const;

    // --- geometry ---
    QRectF Bounds() const { return QRectF(topLeft_, bottomRight_); }
    QRect BoundsRect() const { return Bounds().toRect(); }
    int GetLeft() const;
    int GetTop() const;
    QPoint TopLeft() const { return {GetLeft(), GetTop()}; }
    QRectF TitleRectF() const;
    QRectF TextRectF() const;
    QRectF StampRectF() const;
    QRect TitleRect() const { return TitleRectF().toRect(); }
    QRect TextRect() const { return TextRectF().toRect(); }
    bool HitTitle(const QPoint& BoardPoint) const { return TitleRect().contains(BoardPoint); }
    bool HitText(const QPoint& BoardPoint) const { return TextRect().contains(BoardPoint); }

    // --- moving ---
    // Each coordinate becomes at least 0; the card takes its current picture's size.
    void MoveTo(const QPointF& P);
    // Ten points from the current top-left to Target, slowing down towards the end.
    void ComputeMovePath();
    // One step along the path; true (nothing moved) once the path is finished.
    bool MoveStep();

    // --- drawing, in board coordinates ---
    void Paint(QPainter& Painter) const;
    // The selection glow around the card.
    void PaintGlow(QPainter& Painter) const;

    // The title font is shared by every card; the synopsis is drawn in the card font.
    static const QFont& TitleFont();
    static const QFont& CardFont();
    static QColor TitleLineColor() { return QColor(204, 125, 100); }
    static QColor RuleColor() { return QColor(224, 176, 160); }

private:
    void DrawTitleBand(QPainter& Painter) const;
    void DrawRuledLines(QPainter& Painter) const;
    void DrawStamp(QPainter& Painter) const;
    void DrawSynopsis(QPainter& Painter) const;

    ICardTalker* talker_;
    QPointF topLeft_;
    QPointF bottomRight_;
};

// A list of cards that does not own them: the board's cards and its selection.
class TZuCardList : public QList<TZuCard*> {
public:
    TZuCard* Items(int Index) const { return at(Index); }
    bool Contains(const TZuCard* Card) const { return contains(const_cast<TZuCard*>(Card)); }
    // Takes the card out; false when it was not listed. Searched from the end, where a board
    // that empties itself takes its cards from.
    bool Extract(TZuCard* Card)
    {
        const qsizetype at = lastIndexOf(Card);
        if (at >= 0)
            removeAt(at);
        return at >= 0;
    }
    bool IsEmpty() const { return size() < 1; }
    // The card after Card (the first card for one not in the list); nullptr after the last.
    TZuCard* NextOf(const TZuCard* Card) const;
};
