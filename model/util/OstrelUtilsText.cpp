// TKzHelper: dates for display, and text routines.
#include "model/util/OstrelUtils.h"

#include "model/util/CaseBlindMatchU.h"
#include "platform/vcl/DateTimeFormat.h"
#include "platform/vcl/Encoding.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TextWrap.h"

#include <QStringList>

#include <algorithm>

namespace {

// Lines of a text: CR LF, LF or CR end a line, and a break at the end of the text does not start
// another line, so texts written on any system split alike.
QStringList SplitLines(const QString& text)
{
    // CR LF becomes LF before lone CRs are changed, so "a\r\nb\r" turns into "a\nb\n" and splits
    // into "a", "b" and an empty last entry.
    QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').split(u'\n');
    // The entry after a final break is dropped, so an empty text gives no lines at all.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TextOr(const QString& name, const QString& fixed)
{
    const QString text = GetLangStr(name);
    // Falls back to the fixed text when the language table gives an empty string.
    return text.isEmpty() ? fixed : text;
}

}  // namespace

// --- dates -------------------------------------------------------------------------------------------

QString TKzHelper::FriendlyDateTime(TDateTime dateTime)
{
    const vcl::FormatSettings locale = vcl::LocaleSettings();
    QString day;
    if (IsToday(dateTime))
        day = TextOr(QStringLiteral("Today"), QStringLiteral("Today"));
    else if (IsYesterday(dateTime))
        day = TextOr(QStringLiteral("Yesterday"), QStringLiteral("Yesterday"));
    else
        day = vcl::FormatDateTime(QStringLiteral("ddddd"), dateTime, locale);
    // The day part is a label or the locale-formatted date, followed by a space and the time in
    // the same settings.
    return day + u' ' + vcl::FormatDateTime(QStringLiteral("t"), dateTime, locale);
}

// Compares the date part with vcl::Date(); IsYesterday does the same against one less.
bool TKzHelper::IsToday(TDateTime dateTime) { return vcl::DateOf(dateTime) == vcl::Date(); }

bool TKzHelper::IsYesterday(TDateTime dateTime) { return vcl::DateOf(dateTime) == vcl::Date() - 1; }

TDateTime TKzHelper::ToLocalTime(TDateTime utc)
{
    const QDateTime when = vcl::ToQDateTime(utc, Qt::UTC);
    const QDateTime local = when.toLocalTime();
    // An input that is not a valid UTC time, or one with no local counterpart, throws instead of
    // returning a wrong value.
    if (!when.isValid() || !local.isValid())
        throw vcl::Exception(QStringLiteral("Cannot convert the time %1 to local time").arg(utc));
    return vcl::FromQDateTime(local);
}

// --- texts -------------------------------------------------------------------------------------------

bool TKzHelper::ContainsText(const QString& text, const QString& subStr, bool caseSensitive)
{
    // Either string empty gives false.
    if (text.isEmpty() || subStr.isEmpty())
        return false;
    if (caseSensitive)
        return text.contains(subStr);
    return TCaseBlindMatch(subStr).In(text);
}

// One-based: "lo" in "hello" sits at index 3 and gives 4; a miss or an empty subStr gives 0.
int TKzHelper::PosW(const QString& subStr, const QString& text) { return FindSubStr(subStr, text) + 1; }

int TKzHelper::FindSubStr(const QString& subStr, const QString& text, int from)
{
    return subStr.isEmpty() ? -1 : static_cast<int>(text.indexOf(subStr, from));
}

int TKzHelper::LastPos(const QString& subStr, const QString& text)
{
    // One-based like PosW, but a miss gives -1: "l" in "hello" last sits at index 3, returned as
    // 4.
    const qsizetype at = subStr.isEmpty() ? -1 : text.lastIndexOf(subStr);
    return at < 0 ? -1 : static_cast<int>(at) + 1;
}

bool TKzHelper::EndsText(const QString& text, const QString& suffix)
{
    return text.endsWith(suffix, Qt::CaseSensitive);
}

void TKzHelper::IndentLines(QString& text, const QString& prefix, bool trim, int startLine, const QString& suffix)
{
    QStringList lines = SplitLines(text);
    // Lines before startLine (negative counts as 0) keep their text. "a\nb\n" with prefix "> " and
    // startLine 1 gives "a\r\n> b".
    for (qsizetype i = std::max(startLine, 0); i < lines.size(); ++i)
        lines[i] = prefix + (trim ? TrimControls(lines[i]) : lines[i]) + suffix;
    text = lines.join(QLatin1String("\r\n"));
}

void TKzHelper::WrapTextKeepQuotes(const QString& text, int maxCol, QString& result, const QString& breakChars,
                                   const QString& lineBreak)
{
    // The wrap never breaks inside quotes; with the quotes masked it may break anywhere.
    QString masked = text;
    masked.replace(u'\'', QChar(22)).replace(u'"', QChar(23));
    // The quotes are masked as two control characters during wrapping and restored afterwards.
    result = vcl::WrapText(masked, lineBreak, breakChars, maxCol);
    result.replace(QChar(22), u'\'').replace(QChar(23), u'"');
}

void TKzHelper::RemoveFirstLines(const QString& text, int count, QString& result)
{
    const QStringList lines = SplitLines(text);
    // With fewer lines than count, result keeps what the caller passed in.
    if (lines.size() < count)
        return;
    // A negative count counts as 0; "a\nb\nc" with count 1 gives "b\r\nc".
    result = lines.mid(std::max(count, 0)).join(QLatin1String("\r\n"));
}

QString TKzHelper::Base64Encode(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

QString TKzHelper::Base64Decode(const QString& text)
{
    return vcl::DecodeAnsi(QByteArray::fromBase64(text.toLatin1()));
}

void TKzHelper::IntToVariant(std::int32_t value, QVariant& variant) { variant = QVariant::fromValue<qint32>(value); }

QChar TKzHelper::VirtualKeyToChar(int key, Qt::KeyboardModifiers shift)
{
    // Shift counts only when it is the sole modifier apart from the keypad flag.
    const bool shifted = (shift & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    // Key 50 gives '2', or the string's character at offset 2, '@', when shifted.
    if (key >= 48 && key <= 57)
        return shifted ? QStringLiteral(")!@#$%^&*(").at(key - 48) : QChar(u'0' + (key - 48));
    if (key >= 96 && key <= 105)
        return QChar(u'0' + (key - 96));
    struct KeyChars {
        int key;
        char16_t plain, withShift;
    };
    static constexpr KeyChars table[] = {{106, u'*', u'*'}, {107, u'+', u'+'},  {109, u'-', u'-'}, {110, u'.', u'.'},
                                         {111, u'/', u'/'}, {186, u';', u':'},  {187, u'=', u'+'}, {188, u',', u'<'},
                                         {189, u'-', u'_'}, {190, u'.', u'>'},  {191, u'/', u'?'}, {192, u'`', u'~'},
                                         {219, u'[', u'{'}, {220, u'\\', u'|'}, {221, u']', u'}'}, {222, u'\'', u'"'}};
    // Any other key is looked up in the table; a key not found gives QChar(0).
    for (const KeyChars& k : table)
        if (k.key == key)
            return QChar(shifted ? k.withShift : k.plain);
    return QChar(0);
}
