#pragma once
// A borderless white form laid over the word processor's document area of one window, so that a tab
// showing other content than the Word editor (outline, corkboard, start page, file explorer) covers
// the editing area. Tab windows are parented onto it; it covers only while one of them is visible.
#include <QPointer>
#include <QWidget>

namespace word {
class Application;
}

class TfrmWordEditorCover : public QWidget {
public:
    // Owner: the project manager pane; WordFrame: the window whose document area it covers.
    TfrmWordEditorCover(QWidget* Owner, word::Application* WordApp, QWidget* WordFrame);
    ~TfrmWordEditorCover() override;

    word::Application* WordApp;
    QPointer<QWidget> EditorWnd;  // the document area, nullptr when none was found

    bool IsCovering() const;
    bool HasVisibleChild() const;
    void FitToEditor();
    void SetCovering(bool On);

protected:
    bool event(QEvent* e) override;

private:
    void KeepFocusOffCoveredEditor(QWidget* Focus);

    QPointer<QWidget> owner_;
    bool redirecting_ = false;
};
