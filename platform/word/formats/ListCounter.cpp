/*
 * Turns list numbers into label text and counts the items of multilevel lists group by group.
 * NumberText picks letters, roman numerals or digits for a number. ListLabel reads a block's level
 * back from its list format and counts the block's place in its list on from the level's start.
 * ListCounter keeps nine counters and nine run counters per group. next advances one level, zeroes
 * the levels below it and fills the level's %n placeholders with the other levels' current
 * numbers; restart ends a level's run early.
 */
#include "platform/word/formats/ListCounter.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextList>

#include <limits>

namespace word::formats {
namespace {

// A list may start at the largest number a file holds; counting on from there stays there.
int CountOn(int number, int by)
{
    // Saturates instead of overflowing: INT_MAX - 1 counted on by 3 gives INT_MAX, and every later
    // step stays there. A zero or negative step is added as it is.
    return by > 0 && number > std::numeric_limits<int>::max() - by ? std::numeric_limits<int>::max() : number + by;
}

// Letters and roman numerals grow with the number; past this they would fill pages: digits instead.
constexpr int kLongestSpelledNumber = 32767;

QString Letters(int number, char first)
{
    // a..z, then aa..zz, as word processors count on past z
    const int letter = (number - 1) % 26, repeat = (number - 1) / 26 + 1;
    // Expects number >= 1, which NumberText ensures. For 28: letter = 27 % 26 = 1 and repeat = 27
    // / 26 + 1 = 2, giving "bb".
    return QString(repeat, QChar(first + letter));
}

QString Roman(int number)
{
    // Greedy table with the subtractive pairs, largest value first. 1994 takes m, cm, xc and iv,
    // giving "mcmxciv"; numbers in the thousands just repeat "m".
    static const std::pair<int, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                         {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                         {5, "v"},    {4, "iv"},   {1, "i"}};
    QString text;
    for (const auto& [value, digit] : digits)
        for (; number >= value; number -= value)
            text += QLatin1String(digit);
    return text;
}

}  // namespace

QString NumberText(int number, QTextListFormat::Style style)
{
    // Zero and negative numbers, such as a start of 0, are shown as digits in every style. Above
    // the limit, only decimal keeps its own path.
    if (number <= 0 || (number > kLongestSpelledNumber && style != QTextListFormat::ListDecimal))
        return QString::number(number);
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return Letters(number, 'a');
    case QTextListFormat::ListUpperAlpha:
        return Letters(number, 'A');
    case QTextListFormat::ListLowerRoman:
        return Roman(number);
    case QTextListFormat::ListUpperRoman:
        return Roman(number).toUpper();
    default:
        return QString::number(number);
    }
}

QString ListLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    // A block outside any list gets an empty label.
    if (!list)
        return {};
    const ListLevel level = ListLevelOf(list->format());
    if (IsBullet(level.style))
        return level.bullet;
    // itemNumber is the block's 0-based index in its list, so with a start of 3 the third item is
    // labelled 3 + 2 = 5. A legal level shows its number in decimal whatever its style.
    return level.prefix +
           NumberText(CountOn(level.start, list->itemNumber(block)),
                      level.legal ? QTextListFormat::ListDecimal : level.style) +
           level.suffix;
}

ListCounter::Item ListCounter::next(const QString& group, const ListLevel& level, const QHash<int, ListLevel>& levels)
{
    // The first use of a group inserts zeroed counts, so every level of the group starts out
    // unseen.
    Counts& counts = groups_[group];
    const int at = std::clamp(level.level, 0, 8);
    // An unseen level (0) takes its start value; a seen one counts on by 1 and saturates.
    counts.numbers[at] = counts.numbers[at] == 0 ? level.start : CountOn(counts.numbers[at], 1);
    // Every level below this one is zeroed so that its next item takes its start again. If the
    // level had counted items, its run number also goes up, so those later items get a new key and
    // a list of their own. For example, items 1, 1.1, 1.2 and then 2 move level 1 from run 0 to
    // run 1.
    for (int below = at + 1; below < 9; ++below) {
        if (counts.numbers[below] != 0)
            ++counts.runs[below];
        counts.numbers[below] = 0;
    }
    ListLevel shown = level;
    shown.group = group;
    // The higher levels' numbers are fixed for the whole run; a level not met yet counts from its start.
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    auto fill = [&](const QString& part) {
        QString filled;
        qsizetype from = 0;
        for (auto it = placeholder.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Maps the placeholder digit 1..9 to level index 0..8.
            const int other = m.captured(1).toInt() - 1;
            // A level the group has no definition for borrows the current level's definition.
            const ListLevel definition = levels.value(other, level);
            // A higher level with no item yet shows its start value, not 0.
            const int number = counts.numbers[other] != 0 ? counts.numbers[other] : definition.start;
            filled += part.mid(from, m.capturedStart() - from) +
                      NumberText(number, level.legal ? QTextListFormat::ListDecimal : definition.style);
            from = m.capturedEnd();
        }
        return filled + part.mid(from);
    };
    shown.prefix = fill(level.prefix);
    shown.suffix = fill(level.suffix);
    // Items with the same group:level:run key belong to one run and share this format, whose
    // prefix has the higher numbers filled in.
    return {QStringLiteral("%1:%2:%3").arg(group).arg(at).arg(counts.runs[at]), ListFormatOf(shown)};
}

void ListCounter::restart(const QString& group, int level)
{
    Counts& counts = groups_[group];
    const int at = std::clamp(level, 0, 8);
    // The run number goes up only if items were counted, so a restart before any item opens no
    // empty run.
    if (counts.numbers[at] != 0)
        ++counts.runs[at];
    // Zero makes the next call to next take the level's start value.
    counts.numbers[at] = 0;
}

}  // namespace word::formats
