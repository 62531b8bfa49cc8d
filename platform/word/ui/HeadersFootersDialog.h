#pragma once
// The headers and footers of one section: primary, first page and even pages, each as plain text
// (one line a paragraph).
#include "platform/word/DocumentContent.h"

#include <QDialog>

class QPlainTextEdit;

namespace word::ui {

class HeadersFootersDialog : public QDialog {
    Q_OBJECT
public:
    HeadersFootersDialog(const HeaderFooterTexts& headers, const HeaderFooterTexts& footers, int section,
                         QWidget* parent = nullptr);
    HeaderFooterTexts headers() const;
    HeaderFooterTexts footers() const;

private:
    QPlainTextEdit* addText(const char* name, const QString& text);

    QPlainTextEdit* texts_[6] = {};  // headers primary, first, even; footers primary, first, even
};

}  // namespace word::ui
