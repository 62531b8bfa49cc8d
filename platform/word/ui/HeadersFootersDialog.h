#pragma once
// The headers and footers of one section: primary, first page and even pages, each as plain text
// (one line a paragraph), fields as their instructions in braces ("Page {PAGE} of {NUMPAGES}").
#include <QString>

#include <QDialog>

class QPlainTextEdit;

namespace word::ui {

// Primary, first page, even pages.
struct MarginTexts {
    QString primary, firstPage, evenPages;
    bool operator==(const MarginTexts&) const = default;
};

class HeadersFootersDialog : public QDialog {
    Q_OBJECT
public:
    HeadersFootersDialog(const MarginTexts& headers, const MarginTexts& footers, int section,
                         QWidget* parent = nullptr);
    MarginTexts headers() const;
    MarginTexts footers() const;

private:
    QPlainTextEdit* addText(const char* name, const QString& text);

    QPlainTextEdit* texts_[6] = {};  // headers primary, first, even; footers primary, first, even
};

}  // namespace word::ui
