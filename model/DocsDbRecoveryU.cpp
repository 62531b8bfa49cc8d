// Loading never hides a stored document. Rows the tree cannot reach from its root (a parent that is
// missing, a loop of parents, Drafts placed under its own child, a row without its index row) are
// brought back: an index row is rebuilt from the content, a row whose parent is in the tree goes
// back under it, a top folder goes back to the top, and everything else goes to the Inbox.
#include "model/DocsDbU.h"

#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

#include <QFile>
#include <QScopeGuard>
#include <QTextDocument>

#include <map>
#include <memory>
#include <unordered_set>

namespace {

using sqlite::Statement;

// The text and extension of a stored content, read with the codec that recognises it.
struct TRecoveredText {
    QString Text;
    QString Ext = QStringLiteral(".docx");
    bool Read = false;  // the content could be read
};

TRecoveredText ReadContentText(const QString& path)
{
    TRecoveredText found;
    try {
        const word::FileCodec* codec = nullptr;
        const word::DocumentContent content = word::ReadDocumentFile(path, &codec);
        if (content.text)
            found.Text = content.text->toPlainText();
        if (codec && !codec->extensions().isEmpty())
            found.Ext = u'.' + codec->extensions().first();
        found.Read = true;
    } catch (const word::OleError&) {
        // An unreadable content keeps its bytes in the row; the index row gets no text.
    }
    return found;
}

bool IsTopFolderKind(TZuDocType kind) { return kind >= dtDrafts && kind <= dtPrjExport && kind != dtReserved; }

std::unordered_set<int32_t> TreeIds(const TZuDoc* root)
{
    TZuDocList nodes;
    root->GetDescendants(nodes, true, 0);
    std::unordered_set<int32_t> ids;
    ids.reserve(size_t(nodes.size()));
    for (const TZuDoc* node : nodes)
        ids.insert(node->GetDocId());
    return ids;
}

}  // namespace

bool TDocsDb::ReadStoredText(int32_t DocId, QString& Text, QString& Ext)
{
    Text.clear();
    Ext = QStringLiteral(".docx");
    const QString path = KzHelper.GetTempFileName(QStringLiteral(".bin"));
    const auto removed = qScopeGuard([&path] { QFile::remove(path); });
    {
        QFile file(path);
        Statement content = Query(QStringLiteral("select Content from Docs where DocId=? and Content is not null"),
                                  {DocId});
        if (!content.step())
            return true;
        if (!file.open(QIODevice::WriteOnly) || file.write(content.columnBlob(0)) < 0)
            return false;
    }
    const TRecoveredText found = ReadContentText(path);
    Text = found.Text;
    Ext = found.Ext;
    return found.Read;
}

void TDocsDb::RebuildIndexRow(int32_t DocId, TZuDocType Kind)
{
    QString text;
    QString ext = QStringLiteral("folder");
    if (Kind == dtDocument || Kind == dtPrjExport)
        ReadStoredText(DocId, text, ext);  // an unreadable content keeps its bytes in the row; no text here
    const QString title = GetLangStrFmt(QStringLiteral("sRecoveredDocTitle"), {DocId});
    Exec(QStringLiteral(
             "insert into DocsFTS(rowid, Title, Ext, [Text], Author, Synopsis, Notes) values (?,?,?,?,'','','')"),
         {DocId, title, ext, text});
}

void TDocsDb::IndexTextsFromContents()
{
    std::vector<int32_t> ids;
    {
        Statement rows = Query(QStringLiteral("select DocId from Docs where DocType in (?,?) and Content is not null"),
                               {int(dtDocument), int(dtPrjExport)});
        while (rows.step())
            ids.push_back(rows.columnInt(0));
    }
    for (const int32_t id : ids) {
        QString text;
        QString ext;
        if (ReadStoredText(id, text, ext))
            Exec(QStringLiteral("update DocsFTS set [Text]=? where rowid=?"), {text, id});
    }
}

std::map<int32_t, TLostRow> TDocsDb::UnreachedRows(const TZuDoc* Root)
{
    std::map<int32_t, TLostRow> lost;
    const std::unordered_set<int32_t> reached = TreeIds(Root);  // one walk, not one per row
    // Every node of the tree is a row of its own: as many rows as nodes means none is lost, and
    // counting reads the smallest index rather than every row.
    Statement count = Query(QStringLiteral("select count(*) from Docs"), {});
    if (count.step() && count.columnInt64(0) == qint64(reached.size()))
        return lost;
    Statement rows = Query(QStringLiteral("select DocId, ParentId, DocType from Docs"), {});
    while (rows.step()) {
        const int32_t id = rows.columnInt(0);
        if (!reached.contains(id))
            lost[id] = {rows.columnInt(1), TZuDocType(rows.columnInt(2))};
    }
    return lost;
}

// Where the next lost row goes back, in this order: under its parent when the tree holds it; to
// the top for a top folder the top lacks; to the Inbox for a row whose parent is gone; and, when
// only loops are left, the loop's lowest id to the Inbox, which breaks the loop there.
std::pair<int32_t, TZuDoc*> TDocsDb::NextPlace(const std::map<int32_t, TLostRow>& Lost, TZuProject* Project)
{
    TZuDoc* root = Project->Root;
    for (const auto& [id, row] : Lost)
        if (TZuDoc* parent = row.ParentId == -1 ? root : root->FindById(row.ParentId, true))
            return {id, parent};
    for (const auto& [id, row] : Lost)
        if (IsTopFolderKind(row.Kind) && root->FindChildByType(row.Kind, false) == nullptr)
            return {id, root};
    // A read-only file cannot be given an Inbox: without one, its lost rows show at the top.
    TZuDoc* inbox = root->FindChildByType(dtInbox, false);
    TZuDoc* shelter = inbox ? inbox : IsReadOnly() ? root : Project->GetInbox();
    for (const auto& [id, row] : Lost)
        if (row.ParentId == id || Lost.count(row.ParentId) == 0)
            return {id, shelter};
    return {Lost.begin()->first, shelter};
}

TZuDoc* TDocsDb::LoadDocById(int32_t DocId, TZuDoc* Root)
{
    QString sql = QString::fromLatin1(ChildrenSql());
    sql.replace(QStringLiteral("where Docs.ParentId=? order by Idx"), QStringLiteral("where Docs.DocId=?"));
    Statement row = Query(sql, {DocId});
    if (!row.step())
        return nullptr;
    auto doc = std::make_unique<TZuDoc>(Root);
    ReadDocRow(row, doc.get());
    return doc.release();
}

int TDocsDb::RecoverLostDocs(TZuProject* Project)
{
    if (!Connected())
        return 0;
    std::map<int32_t, TLostRow> lost = UnreachedRows(Project->Root);
    if (lost.empty())
        return 0;  // no transaction: it would wait for a deferred integrity check
    const bool began = !IsReadOnly();
    if (began)
        BeginTransaction();  // after a deferred check, which may have made the file read-only
    const bool write = !IsReadOnly();
    try {
        int recovered = 0;
        if (write) {
            for (const auto& [id, row] : lost)
                if (!FtsRowExists(id))
                    RebuildIndexRow(id, row.Kind);
        }
        while (!lost.empty()) {
            const auto [id, parent] = NextPlace(lost, Project);
            TZuDoc* doc = LoadDocById(id, Project->Root);
            if (doc == nullptr) {  // no index row, and the file is read-only
                lost.erase(id);
                continue;
            }
            parent->AddChild(doc, parent->GetLastChild());
            parent->Visible = true;
            LoadChildren(doc, true);
            TZuDocList moved{doc};
            doc->GetDescendants(moved, true, 0);
            for (TZuDoc* found : moved)
                lost.erase(found->GetDocId());
            recovered += int(moved.size());
            if (write)
                SaveTreeStructure(parent, false);
        }
        if (began)
            Commit();
        return recovered;
    } catch (...) {
        if (began)
            Rollback();
        throw;
    }
}
