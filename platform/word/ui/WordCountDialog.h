#pragma once
// Word count: the document's statistics as the object model computes them.
#include "platform/word/TextStatistics.h"

#include <QDialog>

namespace word::ui {

class WordCountDialog : public QDialog {
    Q_OBJECT
public:
    explicit WordCountDialog(const TextStatistics& statistics, QWidget* parent = nullptr);
};

}  // namespace word::ui
