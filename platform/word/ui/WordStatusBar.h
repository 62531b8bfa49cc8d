#pragma once
// The status bar of a word-processor window: page N of M, the section, the words of the document
// (and of the selection), whether changes are tracked, and the zoom. The widget alone: the window's
// controller fills it in and listens to its zoom slider.
#include <QStatusBar>

class QLabel;
class QSlider;

namespace word::ui {

class WordStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit WordStatusBar(QWidget* parent = nullptr);

    void showPage(int page, int pages);
    void showSection(int section);
    // selected < 0: nothing selected.
    void showWords(int words, int selected);
    void showTracking(bool on);
    void showZoom(int percent);

    QLabel* pageLabel() const { return page_; }
    QLabel* sectionLabel() const { return section_; }
    QLabel* wordsLabel() const { return words_; }
    QLabel* trackingLabel() const { return tracking_; }
    QLabel* zoomLabel() const { return zoomText_; }
    QSlider* zoomSlider() const { return zoom_; }

signals:
    void zoomChosen(int percent);

private:
    QLabel* addLabel(const char* name);

    QLabel *page_, *section_, *words_, *tracking_, *zoomText_;
    QSlider* zoom_;
};

}  // namespace word::ui
