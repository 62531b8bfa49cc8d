#include "platform/vcl/TextWrap.h"

namespace vcl {

namespace {

bool IsQuote(QChar c) { return c == u'\'' || c == u'"'; }
bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

QString WrapText(const QString& text, const QString& lineBreak, const QString& breakChars, int maxCol)
{
    QString out;
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    qsizetype breakAt = -1;  // last break character of the current line outside quotes
    QChar quote;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (IsLineEnd(c) && quote.isNull()) {
            // An existing break: copy it and start counting again.
            qsizetype end = i + 1;
            if (c == u'\r' && end < n && text.at(end) == u'\n')
                ++end;
            out += text.mid(lineStart, end - lineStart);
            lineStart = i = end;
            breakAt = -1;
            continue;
        }
        if (IsQuote(c))
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        else if (quote.isNull() && breakChars.contains(c))
            breakAt = i;
        ++i;
        if (quote.isNull() && i - lineStart > maxCol && breakAt > lineStart) {
            out += text.mid(lineStart, breakAt + 1 - lineStart);
            qsizetype next = breakAt + 1;
            while (next < n && IsBlank(text.at(next)))
                ++next;
            if (next < n && !IsLineEnd(text.at(next)))
                out += lineBreak;
            lineStart = i = next;  // the rest is counted again from the new line's start
            breakAt = -1;
        }
    }
    out += text.mid(lineStart);
    return out;
}

}  // namespace vcl
