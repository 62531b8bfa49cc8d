#pragma once
// A section that folds up to its header: a glyph and a bold caption on the left, extra controls
// (counts, buttons) on the right, and the section's content below. A click on the header folds or
// unfolds it unless the section is not collapsible.
#include <QPixmap>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class TZuFlipPanel : public QWidget {
public:
    TZuFlipPanel(const QString& Name, const QString& Caption, QWidget* Parent);

    QString Caption() const;
    void SetCaption(const QString& Value);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool Value);
    void SetCollapsible(bool Value);
    void SetGlyphs(const QPixmap& Expand, const QPixmap& Collapse);

    QWidget* Header() const { return header_; }
    QHBoxLayout* HeaderTools() const { return tools_; }  // right-hand side of the header
    QVBoxLayout* Content() const { return content_; }
    int HeaderHeight() const;

    // After the user or the program folded or unfolded the section.
    std::function<void()> OnExpandedChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateLook();
    void ElideCaption();

    bool expanded_ = true;
    bool collapsible_ = true;
    QPixmap expandGlyph_;
    QPixmap collapseGlyph_;
    QWidget* header_;
    QLabel* glyph_;
    QLabel* caption_;
    QString captionText_;  // whole; the label shows it elided to its width
    QHBoxLayout* tools_;
    QWidget* body_;
    QVBoxLayout* content_;
};
