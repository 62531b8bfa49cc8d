/*
 * Draws and moves one corkboard card. Texts and the stack flag come from the talker; without one
 * they are empty or false. The picture comes from the graphic module by stack flag. MoveTo sets
 * the bounds, and the title, text and stamp rectangles derive from them. An animated move is
 * ComputeMovePath followed by MoveStep calls until it returns true. Paint stacks picture, title
 * band, rules, stamp and synopsis under MasterAlpha opacity.
 */
#include "views/ZuCardU.h"

#include "views/CorkboardGraphicModule.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int kFaceLeft = 8;
constexpr int kFaceRight = 3;
constexpr int kFaceBottom = 9;
constexpr int kRuleFirst = 19;
constexpr int kRuleStep = 18;
constexpr int kTextRightGap = 5;

// Integer division truncates toward zero, so midpoints can drift by a pixel.
QPoint Mid(const QPoint& A, const QPoint& B) { return {(A.x() + B.x()) / 2, (A.y() + B.y()) / 2}; }

// Lays Text out in Rect, breaking between words (inside a word wider than a line), and draws the
// lines that end above the rectangle's bottom. With a Pitch the lines stand that far apart, the
// first baseline FirstBaseline below the top (so the text sits on the card's rules); without one
// they follow the font and the block is centred vertically.
void DrawWrapped(QPainter& Painter, const QRectF& Rect, const QString& Text, const QFont& Font, qreal Pitch = 0,
                 qreal FirstBaseline = 0)
{
    // A layout breaks lines only at the line separator, not at the writer's "\r\n", "\r" or "\n".
    QString text = Text;
    // The "\r\n" pair goes first so it becomes one separator rather than two.
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(u'\r', QChar(QChar::LineSeparator)).replace(u'\n', QChar(QChar::LineSeparator));
    QTextLayout layout(text, Font, Painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal y = 0;
    int shown = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(Rect.width());
        // With a pitch, the line's top is its baseline minus its ascent; the baselines are
        // FirstBaseline, +Pitch, +2*Pitch and so on. Without one, lines simply stack.
        const qreal top = Pitch > 0 ? FirstBaseline + shown * Pitch - line.ascent() : y;
        // The first line that does not fit ends the layout, and all remaining text is dropped.
        if (top + line.height() > Rect.height())
            break;
        line.setPosition(QPointF(0, top));
        y = top + line.height();
        ++shown;
    }
    layout.endLayout();
    const qreal offset = Pitch > 0 ? 0 : (Rect.height() - y) / 2;
    for (int i = 0; i < shown; ++i)
        layout.lineAt(i).draw(&Painter, QPointF(Rect.left(), Rect.top() + offset));
}

}  // namespace

TZuCard::TZuCard(ICardTalker* Talker, int Id) : Id(Id), talker_(Talker) {}

const QFont& TZuCard::TitleFont()
{
    // Function-local statics are built on first use and shared by all cards.
    static const QFont font(QStringLiteral("Verdana"), 10);
    return font;
}

const QFont& TZuCard::CardFont()
{
    static const QFont font(QStringLiteral("Verdana"), 9);
    return font;
}

// --- texts -------------------------------------------------------------------------------------------

QString TZuCard::GetTitle() const { return talker_ ? talker_->GetCardTitle(const_cast<TZuCard*>(this)) : QString(); }

QString TZuCard::GetText() const { return talker_ ? talker_->GetCardText(const_cast<TZuCard*>(this)) : QString(); }

bool TZuCard::IsStack() const { return talker_ && talker_->IsCardStack(const_cast<TZuCard*>(this)); }

// The picture may be null; MoveTo then falls back to the default card size.
const QImage* TZuCard::GetImage() const { return CorkboardGraphic().GetCardImage(IsStack()); }

// --- geometry ----------------------------------------------------------------------------------------

int TZuCard::GetLeft() const { return qRound(topLeft_.x()); }

int TZuCard::GetTop() const { return qRound(topLeft_.y()); }

QRectF TZuCard::TitleRectF() const
{
    const QRectF b = Bounds();
    // The title area runs from 16 px in on the left to 7 px in on the right, and from 4 to 26 px
    // below the top.
    return QRectF(QPointF(b.left() + 16, b.top() + 4), QPointF(b.right() - 7, b.top() + 26));
}

QRectF TZuCard::TextRectF() const
{
    const QRectF b = Bounds();
    return QRectF(QPointF(b.left() + 16, b.top() + 32), QPointF(b.right() - 7, b.bottom() - kFaceBottom));
}

QRectF TZuCard::StampRectF() const { return TextRectF().adjusted(20, 10, -20, -10); }

// --- moving ------------------------------------------------------------------------------------------

void TZuCard::MoveTo(const QPointF& P)
{
    const QImage* image = GetImage();
    // The size is fixed when the card moves. If the stack flag changes later, the bounds keep the
    // old picture's size until the next MoveTo.
    const QSizeF size = image ? QSizeF(image->size()) : QSizeF(TdmCorkboardGraphic::CardSize());
    topLeft_ = QPointF(std::max<qreal>(0, P.x()), std::max<qreal>(0, P.y()));
    bottomRight_ = topLeft_ + QPointF(size.width(), size.height());
}

void TZuCard::ComputeMovePath()
{
    // The path halves the distance repeatedly. The points lie at 1/8, 2/8, 3/8, 4/8, 5/8 and 6/8
    // of the way, then 13/16, 14/16, 15/16 and the target, so the last steps are half as long.
    // Example: (0,0) to (160,0) gives 20, 40, 60, 80, 100, 120, 130, 140, 150, 160.
    const QPoint c = TopLeft();
    const QPoint t = Target;
    const QPoint p3 = Mid(c, t);
    const QPoint p1 = Mid(c, p3);
    const QPoint p0 = Mid(c, p1);
    const QPoint p2 = Mid(p1, p3);
    const QPoint p5 = Mid(p3, t);
    const QPoint p4 = Mid(p3, p5);
    const QPoint p7 = Mid(p5, t);
    const QPoint p6 = Mid(p5, p7);
    const QPoint p8 = Mid(p7, t);
    MovePath = {p0, p1, p2, p3, p4, p5, p6, p7, p8, t};
}

bool TZuCard::MoveStep()
{
    // A negative PathIndex is treated as the path's start.
    PathIndex = std::max(PathIndex, 0);
    if (PathIndex >= MovePath.size())
        return true;
    const QPoint point = MovePath[PathIndex++];
    // If the card already sits on the point, MoveTo is skipped, and the step still counts.
    if (point != TopLeft())
        MoveTo(point);
    return false;
}

// --- drawing -----------------------------------------------------------------------------------------

void TZuCard::Paint(QPainter& Painter) const
{
    Painter.save();
    // Opacity is MasterAlpha scaled to 0..1; at 255 it is left alone.
    if (MasterAlpha < 255)
        Painter.setOpacity(MasterAlpha / 255.0);
    if (const QImage* image = GetImage())
        Painter.drawImage(TopLeft(), *image);
    DrawTitleBand(Painter);
    DrawRuledLines(Painter);
    DrawStamp(Painter);
    DrawSynopsis(Painter);
    Painter.restore();
}

void TZuCard::DrawTitleBand(QPainter& Painter) const
{
    const QRectF title = TitleRectF();
    Painter.setPen(QPen(TitleLineColor(), 2));
    // The 2 px title rule sits one pixel below the title area and is drawn even when the title is
    // blank.
    Painter.drawLine(QPointF(title.left(), title.bottom() + 1), QPointF(title.right() - 2, title.bottom() + 1));
    const QString text = GetTitle();
    if (text.trimmed().isEmpty())
        return;
    Painter.setPen(Qt::black);
    DrawWrapped(Painter, title.adjusted(0, 0, -kTextRightGap, 0), text, TitleFont());
}

void TZuCard::DrawRuledLines(QPainter& Painter) const
{
    const QRect text = TextRect();
    Painter.setPen(QPen(RuleColor(), 1));
    // Rules start 19 px below the text area's top and repeat every 18 px while they stay inside
    // it. Example: a 100 px tall area gets rules at 19, 37, 55, 73 and 91.
    for (int y = text.top() + kRuleFirst; y <= text.bottom(); y += kRuleStep)
        Painter.drawLine(text.left(), y, text.right() - 2, y);
}

void TZuCard::DrawStamp(QPainter& Painter) const
{
    if (!talker_)
        return;
    QString text;
    // A talker that leaves the colour at 0 gets a fully transparent fill.
    QRgb color = 0;
    talker_->GetStampText(const_cast<TZuCard*>(this), text, color);
    if (text.trimmed().isEmpty())
        return;
    QFont font(QStringLiteral("Arial Black"), 20, QFont::Bold);
    const QRectF stamp = StampRectF();
    QPainterPath path;
    // The text path starts at its baseline origin. The painter moves to the stamp's bottom-left
    // and rotates -45 degrees, so the text climbs up and to the right.
    path.addText(0, 0, font, text);
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(stamp.bottomLeft());
    Painter.rotate(-45);
    Painter.fillPath(path, QColor::fromRgba(color));
    Painter.restore();
}

void TZuCard::DrawSynopsis(QPainter& Painter) const
{
    const QString text = GetText();
    if (text.trimmed().isEmpty())
        return;
    // The synopsis baselines at 16, 34, 52… below the text top sit 3 px above the rules at 19, 37,
    // 55…, because the pitch equals the rule step.
    Painter.setPen(Qt::black);
    // On the rules, a little above each.
    DrawWrapped(Painter, TextRectF().adjusted(0, 0, -kTextRightGap, 0), text, CardFont(), kRuleStep, kRuleFirst - 3);
}

void TZuCard::PaintGlow(QPainter& Painter) const
{
    QRectF r = Bounds();
    // A single card's glow is trimmed 4 px at the left and bottom. Every glow grows 3 px to the
    // right and 4 px at the top.
    if (!IsStack()) {
        r.setLeft(r.left() + 4);
        r.setBottom(r.bottom() - 4);
    }
    r.setRight(r.right() + 3);
    r.setTop(r.top() - 4);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgba(0x15FFFF00));
    gradient.setColorAt(1, QColor::fromRgba(0x40FFFF00));
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor::fromRgba(0xA0FFFF00), 1));
    Painter.setBrush(gradient);
    Painter.drawRoundedRect(r, 5, 5);
    Painter.restore();
}

// --- list --------------------------------------------------------------------------------------------

TZuCard* TZuCardList::NextOf(const TZuCard* Card) const
{
    if (!Card)
        return nullptr;
    // indexOf gives -1 for a card not in the list, so next becomes 0 and the first card is
    // returned; an empty list gives nullptr.
    const int next = indexOf(const_cast<TZuCard*>(Card)) + 1;
    return next < size() ? at(next) : nullptr;
}
