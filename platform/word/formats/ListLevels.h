#pragma once
// The numbering of one list level as files store it (a number format, the level's text with its
// number placeholder, the first number) and the QTextListFormat it becomes.
#include <QString>
#include <QTextListFormat>

namespace word::formats {

struct ListLevel {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;  // 0..8
    int start = 1;
    QString prefix, suffix;  // around the number: "(" and ")", or "" and "."
    QString bullet = QStringLiteral("\u2022");
    QString bulletFont;  // the font the bullet is drawn in; empty: the text's
    QString text;        // with %1..%9 for the numbers of levels 1..9; empty: prefix, number, suffix
    bool legal = false;  // every number of the text in decimal
    QString group;       // the lists numbered together with this one; empty: none
};

// The level's text as files store it: its own, else prefix, its placeholder and suffix.
QString LevelText(const ListLevel& level);

QTextListFormat ListFormatOf(const ListLevel& level);
ListLevel ListLevelOf(const QTextListFormat& format);
bool IsBullet(QTextListFormat::Style style);

// Keeps a level text such as "%1.", "(%1)" or "%1.%2." (docx) and splits it into prefix and suffix
// around the level's own number.
void SplitLevelText(const QString& text, ListLevel& level);

}  // namespace word::formats
