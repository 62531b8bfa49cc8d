// The writer's window on a long document: a keystroke in the paged view, with the repaint it causes,
// must stay within a frame (16 ms) at the median on a 100,000-word document, and opening a document
// into the paged view must grow linearly with its length.
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/WordWindowView.h"

#include "support/MedianTimer.h"
#include "support/WidgetBenchMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// About `words` words in paragraphs of 20 words, a heading every 50 paragraphs.
QString Story(int words)
{
    QString text;
    for (int i = 0; i * 20 < words; ++i) {
        if (i % 50 == 0)
            text += QStringLiteral("Chapter %1\r").arg(i / 50 + 1);
        text += QStringLiteral("Paragraph %1 holds some words of a long story that goes on and on, as the stories "
                               "of rivers do.\r")
                    .arg(i);
    }
    return text;
}

word::ui::PagedEditor* EditorOf(const word::DocumentPtr& doc)
{
    auto* view = dynamic_cast<word::ui::WordWindowView*>(doc->activeWindow()->view());
    return view->widget()->pagedEditor();
}

void BM_KeystrokeInPagedView(benchmark::State& state)
{
    word::Application app;
    word::ui::WordWindowFactory windows;
    app.setWindowFactory(&windows);
    const word::DocumentPtr doc = app.documents().add();
    doc->content().setText(Story(int(state.range(0))));
    word::ui::PagedEditor* editor = EditorOf(doc);
    editor->window()->resize(1100, 800);
    editor->window()->show();
    QApplication::processEvents();
    doc->range(doc->content().end() / 2, doc->content().end() / 2).select();
    editor->showPosition(editor->textCursor().position());
    // The median keystroke, and the medians of its parts: the edit with its layout, the repaint, the
    // events the edit posted.
    benchsupport::TMedianTimer timer(state);
    for (auto _ : state) {
        timer.Start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        timer.Lap("edit");
        editor->viewport()->repaint();  // paints whatever the edit made dirty, at once
        timer.Lap("paint");
        QApplication::processEvents();  // page-end marks, status bar, scroll bars
        timer.Lap("events");
        timer.Stop();
    }
    state.counters["pages"] = editor->pageCount();
    doc->close(word::DoNotSaveChanges);
    app.setWindowFactory(nullptr);
}
BENCHMARK(BM_KeystrokeInPagedView)->ArgName("words")->Arg(100000)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_OpenIntoPagedView(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.docx"));
    {
        word::Application writer;
        const word::DocumentPtr doc = writer.documents().add(false);
        doc->content().setText(Story(int(state.range(0))));
        doc->saveAs(file);
        doc->close(word::DoNotSaveChanges);
    }
    word::Application app;
    word::ui::WordWindowFactory windows;
    app.setWindowFactory(&windows);
    for (auto _ : state) {
        const word::DocumentPtr doc = app.documents().open(file);
        benchmark::DoNotOptimize(EditorOf(doc)->pageCount());
        state.PauseTiming();
        doc->close(word::DoNotSaveChanges);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    app.setWindowFactory(nullptr);
}
BENCHMARK(BM_OpenIntoPagedView)
    ->ArgName("words")
    ->RangeMultiplier(2)
    ->Range(12500, 200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }
