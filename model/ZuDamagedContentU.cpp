/*
 * Detects a damaged content file and rebuilds it from the search index. IsContentSound checks only
 * files that start with the zip signature: libzip opens them with its consistency check, and
 * EntriesReadWhole then reads every entry. OfferContentFromIndex loads the document's index text
 * if it is not loaded yet. With the writer's consent, it writes that text through the word layer
 * as a new XML document and marks the content dirty.
 */
#include "model/ZuDamagedContentU.h"

#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/WordConstants.h"

#include <QFile>
#include <QTextDocument>

#include <zip.h>

#include <memory>

namespace {

// Reads every entry to its end: libzip checks each one's checksum there.
bool EntriesReadWhole(zip_t* archive)
{
    char buffer[1 << 15];
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (entry == nullptr)
            return false;
        zip_int64_t read = 0;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        }
        // zip_fread returns 0 at the end of an entry and a negative value on an error. Both end
        // the loop, but only 0 counts as whole.
        const bool whole = read == 0;
        // The entry is closed before the read result is acted on, so a failed entry is still
        // released.
        if (zip_fclose(entry) != 0 || !whole)
            return false;
    }
    return true;
}

// The index keeps paragraphs ended by the editor's marks.
QString PlainParagraphs(QString text)
{
    // CRLF is replaced first, so that each pair becomes one newline rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\v', u'\n');
    return text;
}

bool WriteTextAsContent(const QString& text, const QString& fileName)
{
    try {
        word::DocumentContent content;
        content.text->setPlainText(PlainParagraphs(text));
        word::WriteDocumentFile(content, fileName, word::FormatXmlDocument);
        return true;
    } catch (const word::OleError& error) {
        // On failure the error is shown and false is returned, so the caller leaves ContentDirty
        // unset.
        KzHelper.ShowError(QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace

bool IsContentSound(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Any file not starting with the zip signature is taken as sound, including one shorter than
    // four bytes.
    if (file.read(4) != QByteArrayLiteral("PK\x03\x04"))
        return true;
    file.close();
    int error = 0;
    // The QFile is closed before libzip reopens the file by name, and ZIP_CHECKCONS makes the open
    // fail on an inconsistent directory.
    zip_t* archive = zip_open(QFile::encodeName(FileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        return false;
    const bool sound = EntriesReadWhole(archive);
    // zip_discard closes a read-only archive without writing anything back.
    zip_discard(archive);
    return sound;
}

void OfferContentFromIndex(IDocsDb& Db, TZuDoc* Doc)
{
    if (Doc->FtsText.isEmpty())
        Db.LoadDocFtsText(Doc);
    // Text that is only whitespace counts as no text.
    if (Doc->FtsText.trimmed().isEmpty()) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sDocContentDamagedNoText"), {Doc->Title}));
        return;
    }
    if (!KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sDocContentDamaged"), {Doc->Title})))
        return;
    const QString fileName = Doc->GetContentFileName();
    if (WriteTextAsContent(Doc->FtsText, fileName))
        Doc->ContentDirty = true;  // the damaged content goes with the next save
}
