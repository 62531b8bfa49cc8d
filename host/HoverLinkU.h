#pragma once
// A link label: an image and a caption that take the hover colour under the mouse and run OnClick
// when clicked or, with the focus (Tab), on Enter or Space; OnEnter and OnLeave follow the mouse.
#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;

class TZuHoverLink : public QWidget {
public:
    TZuHoverLink(const QString& Caption, int ImageIndex, QColor HoverColor, QWidget* Parent = nullptr);

    QString text() const;
    void setText(const QString& Caption);
    QColor HoverColor;
    std::function<void()> OnClick;
    std::function<void()> OnEnter;
    std::function<void()> OnLeave;

    // As a click of the mouse does.
    void click();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void SetHot(bool Hot);
    QLabel* caption_;
};
