#pragma once
// The numbering of one list level as files store it (a number format, the level's text with its
// number placeholder, the first number) and the QTextListFormat it becomes.
#include <QString>
#include <QTextListFormat>

namespace word::formats {

struct ListLevel {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;       // 0..8
    int start = 1;
    QString prefix, suffix;   // around the number: "(" and ")", or "" and "."
    QString bullet = QStringLiteral("\u2022");
};

QTextListFormat ListFormatOf(const ListLevel& level);
ListLevel ListLevelOf(const QTextListFormat& format);
bool IsBullet(QTextListFormat::Style style);

// Splits a level text such as "%1." or "(%1)" (docx) into prefix and suffix.
void SplitLevelText(const QString& text, ListLevel& level);

}  // namespace word::formats
