#pragma once
// The look of the styled popup menus (the sticky tag menus): a light grey menu in the Tahoma font.
// One instance lives in the global module; each menu that wants the look applies it after building.
#include <QColor>
#include <QString>

class QWidget;

class TZuMenuStyler {
public:
    QColor MenuBackground{238, 238, 238};
    QString FontName = QStringLiteral("Tahoma");

    // A QMenu or a popup of our own.
    void Apply(QWidget& Menu) const;
};
