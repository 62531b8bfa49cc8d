#pragma once
// The look every form shares: the forms' font, Tahoma at 13 pixels whatever the screen's resolution,
// with hints shown. A dialog (the base form's look) also opens centred on the screen; a form shown
// inside a pane or a tab (the embedded base form's look) fills its place without a border.
class QWidget;

// Set before the form makes its controls, so they take the font.
void ApplyBaseFormLook(QWidget& Dialog);
void ApplyEmbededFormLook(QWidget& Form);
