#pragma once
// Web links in a plain-text edit: shown as links and opened with the shell when clicked.
#include <QRegularExpression>
#include <QSyntaxHighlighter>

class QPlainTextEdit;

class TZuNotesLinks : public QSyntaxHighlighter {
public:
    // Lives as long as the edit's document.
    explicit TZuNotesLinks(QPlainTextEdit* Edit);

    // The link at a position of the edit's text, empty for none; "www." links get "http://".
    QString LinkAt(int Position) const;

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static const QRegularExpression& LinkPattern();
    QPlainTextEdit* edit_;
};
